#pragma once

#include <string>
#include <string_view>

// The form in which names are compared: lower case, accents folded to ASCII through
// the fold section of the gazetteer (see gazetteerformat.h), blanks trimmed and runs
// of them one space. "  MAYAGÜEZ " and "Mayaguez" fold alike. Characters the table
// does not hold, and bytes that are not UTF-8, stay as they are.
std::string FoldPlaceText(std::string_view text, std::string_view foldTable);
