#pragma once

#include <string>

// printf-style formatting into a line of at most 79 characters, the size of
// the buffers the view composes its texts in; longer results are cut.
std::string FormatCapped(const char* format, ...) __attribute__((format(printf, 1, 2)));
