#include "core/file_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/log.h"
#include "core/message_boxes.h"
#include "core/numeric.h"

namespace {

constexpr size_t kBufferSize = 65536;
constexpr size_t kMaxUIntDigits = fixed_text_t::kMaxUIntDigits;
constexpr double kPowersOfTen[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
static_assert(std::size(kPowersOfTen) == fixed_text_t::kMaxDecimals + 1);

}  // namespace

fixed_text_t::fixed_text_t(double value, int decimals) {
    const double scale = kPowersOfTen[decimals];
    char* end = text_;
    if (value < 0)
        *end++ = '-';
    const double rounded = std::abs(value) + 0.5 / scale;
    const int whole = FloorDoubleToInt(rounded);
    end = std::to_chars(end, end + kMaxUIntDigits, static_cast<uint32_t>(whole)).ptr;
    *end++ = '.';
    auto fraction = static_cast<uint32_t>(FloorDoubleToInt(scale * (rounded - whole)));
    for (int i = decimals - 1; i >= 0; --i, fraction /= 10)
        end[i] = static_cast<char>('0' + fraction % 10);
    size_ = end + decimals - text_;
}

CFileWriter::CFileWriter(IOutput& output) : output_(output), buffer_(kBufferSize) {}

void CFileWriter::WriteThrough(std::string_view bytes) {
    if (output_.Write(bytes) || error_)
        return;
    error_ = true;
    LogWarning("Write error: 0x%x.", LastSystemError());
}

void CFileWriter::Flush() {
    if (used_ != 0)
        WriteThrough({buffer_.data(), used_});
    used_ = 0;
}

bool CFileWriter::Finish() {
    Flush();
    if (error_)
        ShowPartialWriteError();
    return !error_;
}

void CFileWriter::Seek(uint32_t position) {
    Flush();
    total_ = position;
    if (!output_.Seek(position))
        error_ = true;
}

void CFileWriter::Write(std::string_view bytes) {
    total_ += static_cast<uint32_t>(bytes.size());
    if (bytes.size() > kBufferSize - used_)
        Flush();
    if (bytes.size() > kBufferSize)
        WriteThrough(bytes);
    else
        used_ += bytes.copy(buffer_.data() + used_, bytes.size());
}

void CFileWriter::WriteRepeat(size_t count, char byte) {
    Write(std::string(count, byte));
}

void CFileWriter::WriteText(std::string_view text) {
    line_ += static_cast<int>(std::ranges::count(text, '\n'));
    Write(text);
}

void CFileWriter::Printf(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    WriteText(text);
}

void CFileWriter::WriteUInt(uint32_t value) {
    char digits[kMaxUIntDigits];
    Write({digits, std::to_chars(digits, std::end(digits), value).ptr});
}

void CFileWriter::WriteHex(uint32_t value) {
    char digits[kMaxUIntDigits];
    Write({digits, std::to_chars(digits, std::end(digits), value, 16).ptr});
}

void CFileWriter::SetDecimals(int decimals) {
    decimals_ = std::clamp(decimals, 0, fixed_text_t::kMaxDecimals);
}

void CFileWriter::PutCString(std::string_view text) {
    Write(text.substr(0, text.find('\0')));
    PutU8(0);
}

void CFileWriter::PutFixedString(std::string_view text, size_t width, char padding) {
    text = text.substr(0, width);
    Write(text);
    WriteRepeat(width - text.size(), padding);
}

void CFileWriter::PutUnsigned(uint64_t value, size_t width) {
    char bytes[sizeof value];
    for (char& byte : bytes) {
        byte = static_cast<char>(value);
        value >>= 8;
    }
    Write({bytes, width});
}

void ShowPartialWriteError() {
    ShowErrorBox("File has been written partialy.\nThis may be caused by disk overflow.");
}

bool CommitOrReport(CAtomicFile& file) {
    if (file.Commit())
        return true;
    if (file.NameRefused())
        ShowErrorBox("The file could not be written under the name\n%s.\nThe old file is untouched.",
                     file.Path().c_str());
    else
        ShowPartialWriteError();
    return false;
}
