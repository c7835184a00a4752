#pragma once

#include <string>
#include <string_view>

// The form in which names are compared: lower case, accents folded to ASCII through
// the fold section of the gazetteer (see gazetteerformat.h), hyphens and runs of
// blanks one space, blanks trimmed, and "St.", "Ft." and "Mt." (with or without the
// point) written out as Saint, Fort and Mount. "  MAYAGÜEZ " and "Mayaguez" fold
// alike, and so do "St Augustine" and "Saint Augustine". Characters the table does
// not hold, and bytes that are not UTF-8, stay as they are.
std::string FoldPlaceText(std::string_view text, std::string_view foldTable);
