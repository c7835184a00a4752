#pragma once

#include <array>
#include <string>
#include <string_view>

struct CoordInfo;

// Number of lines of the printed information panel.
constexpr int kInfoPanelLines = 10;
// Longest line the panel prints (its 80-character buffer less the NUL).
constexpr std::size_t kInfoPanelLineCap = 79;

// The ten lines printed under the map for a record of the storm named title.
std::array<std::string, kInfoPanelLines> ComposeInfoPanel(const CoordInfo& record,
                                                          std::string_view title);
