#include "core/source_text.h"

#include <algorithm>

#include "core/format.h"
#include "core/text_scan.h"
#include "platform/files.h"

namespace {

constexpr size_t kReach = 32768;
constexpr size_t kBytesPerRow = 16;

std::string ByteToHex(unsigned char byte) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[byte >> 4], kDigits[byte & 0xF]};
}

// `start` is the offset of the window in the file, and `position` an offset in the window.
source_text_t HexDump(std::string_view window, size_t start, size_t position) {
    source_text_t dump;
    const size_t end = start + window.size();
    for (size_t row = start - start % kBytesPerRow; row <= end; row += kBytesPerRow) {
        dump.text += Format("%08zX:  ", row);
        std::string characters(kBytesPerRow, ' ');
        for (size_t offset = row; offset < row + kBytesPerRow; ++offset) {
            if (offset < start || offset >= end) {
                dump.text += "   ";
                continue;
            }
            const unsigned char byte = window[offset - start];
            const std::string digits = ByteToHex(byte);
            if (offset - start == position) {
                dump.selection_start = dump.text.size();
                dump.selection_end = dump.text.size() + digits.size();
            }
            dump.text += digits + ' ';
            characters[offset - row] = byte > ' ' && byte < 0x80 ? static_cast<char>(byte) : '.';
        }
        dump.text += "  " + characters + "\r\n";
    }
    return dump;
}

source_text_t PlainText(std::string_view window, size_t position) {
    source_text_t shown;
    for (size_t passed = 0; !window.empty();) {
        std::string_view line = NextLine(window);
        const bool selected = position >= passed && position - passed < line.size();
        passed += line.size();
        const bool ended = line.ends_with('\n');
        if (ended)
            line.remove_suffix(line.ends_with("\r\n") ? 2 : 1);
        if (selected) {
            shown.selection_start = shown.text.size();
            shown.selection_end = shown.text.size() + line.size() + ended;
        }
        shown.text.append(line).append(ended ? "\r\n" : "");
    }
    return shown;
}

}  // namespace

source_text_t MakeSourceText(std::string_view file, size_t offset, std::optional<size_t> length) {
    if (length ? *length == 0 : file.empty())
        return {"(No data.)"};
    if (length && (offset > file.size() || *length > file.size() - offset))
        return {"(Can't read the file.)"};

    offset = std::min(offset, file.size() - 1);
    const size_t before = length ? 0 : std::min(offset, kReach);
    const std::string_view window = file.substr(offset - before, length.value_or(before + kReach));
    // A text map with Cyrillic labels has as many high bytes as binary data, but no control characters.
    const auto is_control = [](unsigned char c) { return c < ' ' && !IsBlank(c); };
    const bool is_text_map = window.find("[END") != window.npos && std::ranges::none_of(window, is_control);
    return !is_text_map && LooksBinary(window) ? HexDump(window, offset - before, before) : PlainText(window, before);
}

source_text_t ReadSourceText(const std::string& path, bool by_line, size_t place, std::optional<size_t> length) {
    if (length == 0u)
        return MakeSourceText({}, 0, length);
    const mapped_file_t file(path);
    if (!file.WasOpened())
        return {"(Can't open the file.)"};
    if (file.ReadFailed())
        return {"(Can't read the file.)"};
    return MakeSourceText(file.Bytes(), by_line ? FindLineOffset(file.Bytes(), place) : place, length);
}

size_t FindLineOffset(std::string_view file, size_t line) {
    std::string_view rest = file;
    for (; line > 1 && !rest.empty(); --line)
        NextLine(rest);
    // The empty line after the file's last line feed is shown at that line feed.
    const bool after_last_line = rest.empty() && line == 1 && file.ends_with('\n');
    return file.size() - rest.size() - after_last_line;
}
