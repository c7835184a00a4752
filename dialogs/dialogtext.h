#pragma once

#include <QString>
#include <string>
#include <string_view>

// The records hold 8-bit text in fixed columns, Windows-1252 as the storm
// file has it: one character is one byte.
QString FromRecordText(std::string_view text);
// A typed text as record text; false when one of its characters has no code
// in Windows-1252 (that character in *refused, *bytes unchanged).
bool ToRecordText(const QString& text, std::string* bytes, QString* refused);
// For a text already checked with the form above.
std::string ToRecordText(const QString& text);

// The message for a character that a file cannot hold.
QString RefusedCharacterMessage(const QString& character, const QString& file);
