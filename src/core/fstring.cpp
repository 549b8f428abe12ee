#include "core/fstring.h"

fstring::~fstring() {
    if (text_)
        ::operator delete(text_ - sizeof(uint32_t));
}

void fstring::Append(std::string_view text) {
    if (text.empty())
        return;
    const std::string_view old_text = View();
    const auto length = static_cast<uint32_t>(old_text.size() + text.size());
    auto* block = static_cast<char*>(::operator new(sizeof length + length + 1));
    std::memcpy(block, &length, sizeof length);

    fstring joined;
    joined.text_ = block + sizeof length;
    old_text.copy(joined.text_, old_text.size());
    text.copy(joined.text_ + old_text.size(), text.size());
    joined.text_[length] = '\0';
    std::swap(text_, joined.text_);
}
