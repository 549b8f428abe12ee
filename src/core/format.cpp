#include "core/format.h"

#include <cstdio>

std::string Format(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    return text;
}

std::string FormatV(const char* format, va_list arguments) {
    char buffer[256];
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (length < 0)
        return {};
    if (static_cast<size_t>(length) < sizeof buffer)
        return std::string(buffer, length);

    std::string text(length, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}
