// Writes the lines of a text map, straight into the file's buffer.
#pragma once

#include <concepts>
#include <string_view>

#include "core/coordinates.h"
#include "core/file_writer.h"
#include "core/fstring.h"

struct hex_t {
    uint32_t value;
};

class CLineWriter : public CFileWriter {
public:
    using CFileWriter::CFileWriter;

    // Writes the pieces one after another: words of the format, numbers, points, and texts of the map.
    template <typename... Pieces>
    void Put(const Pieces&... pieces) {
        (PutPiece(pieces), ...);
    }

    template <typename... Pieces>
    void PutLine(const Pieces&... pieces) {
        Put(pieces...);
        WriteText("\r\n");
    }

    template <typename... Pieces>
    void PutLineIf(bool condition, const Pieces&... pieces) {
        if (condition)
            PutLine(pieces...);
    }

    // An empty text needs no line.
    void PutTextKey(const char* key, const fstring& text) { PutLineIf(!text.IsEmpty(), key, text); }

    // An empty line follows every section.
    template <typename... Pieces>
    void CloseSection(const Pieces&... closing_line) {
        PutLine(closing_line...);
        PutLine();
    }

private:
    void PutPiece(const char* word) { Write(word); }
    void PutPiece(std::string_view word) { Write(word); }
    void PutPiece(std::integral auto number) { WriteUInt(static_cast<uint32_t>(number)); }
    void PutPiece(float real) { WriteFloat(real); }
    void PutPiece(hex_t number) {
        Write("0x");
        WriteHex(number.value);
    }
    void PutPiece(point_t point) { Put("(", point.y, ",", point.x, ")"); }

    // Texts also come from other formats, in which a line end is a character like any other.
    void PutPiece(const fstring& text) {
        const auto breaks_line = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
        if (std::ranges::none_of(text.View(), breaks_line))
            return Write(text);
        std::string line(text.View());
        std::ranges::replace_if(line, breaks_line, ' ');
        Write(line);
    }
};
