#pragma once

#include <QString>
#include <string>
#include <string_view>

// The records and the city lines hold 8-bit text in fixed columns: one
// character is one byte, so Latin-1 keeps the columns where they belong.
std::string ToRecordText(const QString& text);
QString FromRecordText(std::string_view text);
