#include "view/statustext.h"

#include "model/coordinfo.h"
#include "model/stormtype.h"
#include "view/cappedformat.h"

#include <cstdio>
#include <cstring>

StatusPaneTexts ComposeStatusPanes(const CoordInfo* record) {
    StatusPaneTexts panes;
    if (!record || record->longitude == 0.0) {
        panes.fill(std::string());
        return panes;
    }
    // An unknown type leaves the pane as it was.
    if (const char* type = StormTypeName(record->stormType, nullptr))
        panes[0] = type;
    panes[1] = FormatCapped("Latitude: %.2f", record->latitude);
    panes[2] = FormatCapped("Longitude: %.2f", record->longitude);
    panes[3] = FormatCapped("Speed: %d", static_cast<int>(record->windSpeed));
    panes[4] = FormatCapped("Date: %s", std::string(GetText(record->dateText)).c_str());
    panes[5] = FormatCapped(record->isPM == 0 ? "Time: %s A.M." : "Time: %s P.M.",
                            std::string(GetText(record->timeText)).c_str());
    return panes;
}
