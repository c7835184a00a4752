#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The 8-bit texts of the program's files (storm file, advisory file, the text
// files it writes) are Windows-1252, a superset of what files of the old
// program hold; the rest of the program speaks UTF-8.

// Every byte decodes: the five codes that Windows-1252 leaves unassigned
// become the control characters of the same number, so nothing is lost.
std::string Cp1252ToUtf8(std::string_view bytes);

// False when the text is not valid UTF-8 or holds a character that
// Windows-1252 has no code for; *refused (when given) is then that character
// (in UTF-8) and *out is unchanged.
bool Utf8ToCp1252(std::string_view utf8, std::string* out, std::string* refused = nullptr);

// The character a Windows-1252 byte stands for.
char32_t Cp1252CodePoint(unsigned char byte);

bool IsValidUtf8(std::string_view text);

// Text of a file that ought to be UTF-8 (a best-track file, a forecast
// product): kept when it is valid UTF-8, else read as Windows-1252, as the
// 8-bit files such text comes from are written.
std::string Utf8OrCp1252(std::string_view text);
bool IsAscii(std::string_view text);

// Characters (code points) of valid UTF-8 text.
std::size_t Utf8Length(std::string_view text);
// Byte offset of the character at 0-based index chars (the end when beyond it).
std::size_t Utf8Offset(std::string_view text, std::size_t chars);
