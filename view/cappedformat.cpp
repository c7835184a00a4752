#include "view/cappedformat.h"

#include <array>
#include <cstdarg>
#include <cstdio>

std::string FormatCapped(const char* format, ...) {
    std::array<char, 80> buffer{};
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    return std::string(buffer.data());
}
