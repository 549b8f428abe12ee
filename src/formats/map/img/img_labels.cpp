#include "formats/map/img/img_labels.h"

#include <algorithm>

#include "formats/map/img/img_file.h"

namespace {

constexpr size_t kMax6BitLength = 128;
constexpr size_t kMax8BitLength = 122;
// More than the longest label can take in either coding.
constexpr size_t kMaxLabelBytes = 512;

constexpr unsigned kLowerCaseShift = 0x1B;
constexpr unsigned kSymbolShift = 0x1C;
constexpr unsigned kFirstDigit = 0x20;
constexpr unsigned kLastDigit = 0x29;
constexpr unsigned kFirstTerminator = 0x30;

enum class shift_state_t { kNormal, kLowerCase, kSymbol };

bool InRange(unsigned value, unsigned first, unsigned last) {
    return first <= value && value <= last;
}

std::string Char(unsigned code) {
    return std::string(1, static_cast<char>(code));
}

std::string ControlCode(unsigned code) {
    return Format("~[0x%02x]", code);
}

std::string NormalText(unsigned symbol) {
    if (symbol == 0)
        return " ";
    if (symbol < kLowerCaseShift)
        return Char('A' + symbol - 1);
    return InRange(symbol, kFirstDigit, kLastDigit) ? Char('0' + symbol - kFirstDigit) : ControlCode(symbol);
}

std::string SymbolText(unsigned symbol) {
    if (symbol == 0)
        return "@";
    if (symbol == '"' - ' ')
        return "'";
    if (InRange(' ' + symbol, '!', '/') || InRange(' ' + symbol, ':', '?'))
        return Char(' ' + symbol);
    if (InRange('0' + symbol, '[', '_'))
        return Char('0' + symbol);
    LogWarning("Unexpected symbol in label: 0x1C 0x%02X.", symbol);
    return {};
}

std::string LowerCaseText(unsigned symbol) {
    if (symbol < kLowerCaseShift)
        return Char('`' + symbol);
    if (InRange(symbol, kFirstDigit, kLastDigit))
        return ControlCode(kLowerCaseShift) + NormalText(symbol);
    if (InRange(symbol, 0x2B, 0x2C))
        return ControlCode(kLowerCaseShift << 8 | symbol);
    LogWarning("Unexpected symbol in label: 0x1B, 0x%02X.", symbol);
    return {};
}

void AppendLabelText(std::string& label, std::string_view text) {
    label += text.substr(0, kMax6BitLength - label.size());
}

void DecodeLabelSymbol6(shift_state_t& state, unsigned symbol, std::string& label) {
    if (label.size() == kMax6BitLength)
        return;
    switch (std::exchange(state, shift_state_t::kNormal)) {
        case shift_state_t::kLowerCase: return AppendLabelText(label, LowerCaseText(symbol));
        case shift_state_t::kSymbol: return AppendLabelText(label, SymbolText(symbol));
        case shift_state_t::kNormal: break;
    }
    if (symbol == kLowerCaseShift)
        state = shift_state_t::kLowerCase;
    else if (symbol == kSymbolShift)
        state = shift_state_t::kSymbol;
    else
        AppendLabelText(label, NormalText(symbol));
}

size_t Decode6Bit(std::string_view bytes, std::string& label) {
    shift_state_t state = shift_state_t::kNormal;
    byte_reader_t in(bytes);
    unsigned bits = 0;
    unsigned count = 0;
    while (count >= 6 || !in.AtEnd()) {
        const unsigned waiting = count;
        if (count < 6) {
            bits = bits << 8 | in.U8();
            count += 8;
        }
        count -= 6;
        const unsigned symbol = bits >> count & 0x3F;
        // Its first two bits tell a terminator, and the next label starts with the byte after them.
        if (symbol >= kFirstTerminator)
            return in.Position() - (waiting == 2 || waiting == 4);
        DecodeLabelSymbol6(state, symbol, label);
    }
    return bytes.size();
}

size_t Decode8Bit(std::string_view bytes, std::string& label) {
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    for (const char byte : text) {
        if (label.size() >= kMax8BitLength)
            break;
        const auto code = static_cast<uint8_t>(byte);
        if (InRange(code, 0x01, 0x06) || InRange(code, 0x1B, 0x1F))
            label += ControlCode(code);
        else
            label += byte;
    }
    return text.size() + 1;
}

}  // namespace

size_t img_labels_t::Decode(std::string_view bytes, std::string& label) const {
    label.clear();
    return six_bit_ ? Decode6Bit(bytes, label) : Decode8Bit(bytes, label);
}

bool img_labels_t::DecodeAll(progress_range_t progress) {
    constexpr size_t kLabelsPerReport = 256;
    std::string label;
    for (size_t offset = 0; offset < data_.size();) {
        if (entries_.size() % kLabelsPerReport == 0)
            progress.Report(offset, data_.size());
        if (g_CancelFlag)
            return false;
        const size_t size = Decode(data_.substr(offset), label);
        entries_.push_back({offset, texts_.size(), label.size()});
        texts_ += label;
        offset += size;
        if (six_bit_ && shift_ == 1)
            offset += offset % 2;
    }
    return true;
}

std::string_view img_labels_t::Find(uint32_t stored_offset) {
    const uint64_t scaled = ScaleImgOffset(stored_offset, shift_);
    if (scaled >= data_.size())
        return "";
    const auto offset = static_cast<size_t>(scaled);
    const auto entry = std::ranges::lower_bound(entries_, offset, {}, &entry_t::offset);
    if (entry != entries_.end() && entry->offset == offset)
        return std::string_view(texts_).substr(entry->text_start, entry->length);
    const auto [missed, is_new] = missed_.try_emplace(offset);
    if (is_new)
        Decode(data_.substr(offset, kMaxLabelBytes), missed->second);
    return missed->second;
}
