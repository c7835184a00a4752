#pragma once

#include <array>
#include <optional>
#include <string>

struct CoordInfo;

// Texts of the six status-bar panes for a record; a pane without a value
// keeps whatever it showed.
using StatusPaneTexts = std::array<std::optional<std::string>, 6>;

// No record, or one whose longitude is still 0.0, blanks every pane.
StatusPaneTexts ComposeStatusPanes(const CoordInfo* record);
