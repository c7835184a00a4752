#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

struct CoordInfo;

// Texts of the six status-bar panes for a record; a pane without a value
// keeps whatever it showed.
using StatusPaneTexts = std::array<std::optional<std::string>, 6>;

// No record, or one whose longitude is still 0.0, blanks every pane.
StatusPaneTexts ComposeStatusPanes(const CoordInfo* record);

// For each pane, the widest texts it shows for a track within the program's
// ranges (and for converted tracks of either hemisphere), so that the status
// bar can be made wide enough for them.
std::array<std::vector<std::string>, 6> WidestStatusPaneTexts();
