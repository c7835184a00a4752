#pragma once

#include <string>
#include <string_view>
#include <vector>

// Small helpers for the fields of text lines. They never allocate per
// field: the views point into the caller's text.

// Splits a line at commas and trims blanks and tabs from every field. A line that
// ends with a comma yields a last empty field; the caller decides what it means.
void SplitCommaFields(std::string_view line, std::vector<std::string_view>* fields);

std::string_view TrimBlanks(std::string_view text);

// The same text but for the case of ASCII letters.
bool EqualNoCase(std::string_view a, std::string_view b);

// The text in capitals or in small letters, as EqualNoCase compares them.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// The words of a text between runs of blanks and tabs; none for a blank text.
std::vector<std::string_view> SplitBlankFields(std::string_view text);

// Whole text must be an optional minus sign and digits, within int range.
bool ParseWholeInt(std::string_view text, int* value);

// Whole text must be a plain decimal number ("25.5", "-3", ".5").
bool ParseWholeDouble(std::string_view text, double* value);

// "28.0N" or "80.3W": degrees from 0 to limit and a hemisphere letter, the
// positive one or the negative one; false for anything else.
bool ParseHemisphere(std::string_view text, char positive, char negative, double limit,
                     double* degrees);

// True when text is exactly n decimal digits.
bool IsDigits(std::string_view text, std::size_t n);

bool IsValidDate(int year, int month, int day);

// Walks a text line by line. A line ends at '\n'; the text after the last '\n' is
// a line too when it is not empty.
class CLineCursor {
public:
    explicit CLineCursor(std::string_view text) : m_text(text) {}
    // Next line without its '\n' (a '\r' before it is kept); false at the end.
    bool Next(std::string_view* line);
    int LineNumber() const { return m_lineNumber; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_lineNumber = 0;
};
