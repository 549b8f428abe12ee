// The counted string of the document: one pointer wide, and no allocation while it is empty. Labels, names and keys
// are stored in it; text that only passes through a function is a std::string or a std::string_view.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

class fstring {
public:
    fstring() = default;
    fstring(std::string_view text) { Append(text); }
    fstring(const std::string& text) { Append(text); }
    // A null pointer is the empty string.
    fstring(const char* text) { Append(text ? text : ""); }
    fstring(const fstring& other) { Append(other); }
    fstring(fstring&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
    ~fstring();

    // The new text is complete before the old one goes, so a string may be assigned a piece of itself.
    fstring& operator=(fstring other) noexcept {
        std::swap(text_, other.text_);
        return *this;
    }

    size_t Length() const {
        uint32_t length = 0;
        if (text_)
            std::memcpy(&length, text_ - sizeof length, sizeof length);
        return length;
    }
    bool IsEmpty() const { return !text_; }
    const char* CStr() const { return text_ ? text_ : ""; }
    std::string_view View() const { return {CStr(), Length()}; }
    operator std::string_view() const { return View(); }

    // Copies the whole text: build long texts in a std::string.
    void Append(std::string_view text);

    bool operator==(std::string_view other) const { return View() == other; }
    bool operator==(const fstring& other) const { return View() == other.View(); }
    bool operator==(const std::string& other) const { return View() == other; }
    bool operator==(const char* other) const { return View() == other; }
    // Byte order, up to the first NUL.
    bool operator<(const fstring& other) const { return std::strcmp(CStr(), other.CStr()) < 0; }

private:
    char* text_ = nullptr;  // The 32-bit length stands before the characters, a NUL after them.
};
