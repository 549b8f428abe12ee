// printf into a std::string.
#pragma once

#include <cstdarg>
#include <string>

// Has the compiler check the arguments; the positions count from 1, and `this` counts too.
#ifdef __clang__
#define PRINTF_LIKE(format_position) [[gnu::format(printf, format_position, format_position + 1)]]
#else
#define PRINTF_LIKE(format_position) [[gnu::format(gnu_printf, format_position, format_position + 1)]]
#endif

PRINTF_LIKE(1) std::string Format(const char* format, ...);
std::string FormatV(const char* format, va_list arguments);

// Inside a printf-like function: declares `text` as its formatted arguments.
#define FORMAT_ARGUMENTS(text, format)                    \
    va_list text##_arguments;                             \
    va_start(text##_arguments, format);                   \
    std::string text = FormatV(format, text##_arguments); \
    va_end(text##_arguments)
