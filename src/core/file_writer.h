// The buffered writer of every saver and exporter. It counts bytes and lines, formats numbers without the C library
// and remembers any failure. It does not flush when it is destroyed: its user ends with Finish.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/format.h"
#include "core/output.h"

// A real in fixed point, with exactly `decimals` digits after the point, which is always written. Rounded half away
// from zero, in double precision.
class fixed_text_t {
public:
    static constexpr int kMaxDecimals = 9;  // The digits of a fraction must fit an int.
    static constexpr size_t kMaxUIntDigits = 10;

    fixed_text_t(double value, int decimals);
    std::string_view View() const { return {text_, size_}; }

private:
    char text_[sizeof "-." + kMaxUIntDigits + kMaxDecimals];
    size_t size_ = 0;
};

class CFileWriter {
public:
    explicit CFileWriter(IOutput& output);

    // The offset at which the next byte lands.
    uint32_t Total() const { return total_; }
    // The number of the current line, from 1. Only the text operations count lines.
    int Line() const { return line_; }
    bool Failed() const { return error_; }

    void Flush();
    // Flushes. When any write has failed, it tells the user and answers false.
    [[nodiscard]] bool Finish();
    // Goes back to patch bytes already written, or forward again.
    void Seek(uint32_t position);

    void Write(std::string_view bytes);
    void WriteRepeat(size_t count, char byte);

    void WriteText(std::string_view text);
    PRINTF_LIKE(2) void Printf(const char* format, ...);
    void WriteUInt(uint32_t value);
    // Lower case, without a prefix.
    void WriteHex(uint32_t value);
    // Reals are written as fixed_text_t with this many decimals.
    void SetDecimals(int decimals);
    int Decimals() const { return decimals_; }
    void WriteFloat(float value) { WriteDouble(value); }
    void WriteDouble(double value) { Write(fixed_text_t(value, decimals_).View()); }

    // Binary fields, little-endian.
    void PutU8(uint8_t value) { PutUnsigned(value, 1); }
    void PutU16(uint16_t value) { PutUnsigned(value, 2); }
    void PutU32(uint32_t value) { PutUnsigned(value, 4); }
    void PutF32(float value) { PutU32(std::bit_cast<uint32_t>(value)); }
    void PutF64(double value) { PutUnsigned(std::bit_cast<uint64_t>(value), 8); }
    // The text up to its first NUL, and a NUL.
    void PutCString(std::string_view text);
    // The text, cut or padded to the width.
    void PutFixedString(std::string_view text, size_t width, char padding = '\0');

private:
    void PutUnsigned(uint64_t value, size_t width);
    void WriteThrough(std::string_view bytes);

    IOutput& output_;
    std::vector<char> buffer_;
    size_t used_ = 0;
    uint32_t total_ = 0;
    int line_ = 1;
    bool error_ = false;
    int decimals_ = 0;
};

// Tells the user that a file could not be written whole.
void ShowPartialWriteError();
// Commits the file, or tells the user that it could not be written whole, or not under its name.
[[nodiscard]] bool CommitOrReport(CAtomicFile& file);
