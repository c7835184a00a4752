#include "view/statustext.h"

#include "model/coordinfo.h"
#include "view/cappedformat.h"

#include <cstdio>
#include <cstring>

StatusPaneTexts ComposeStatusPanes(const CoordInfo* record) {
    StatusPaneTexts panes;
    if (!record || record->longitude == 0.0) {
        panes.fill(std::string());
        return panes;
    }
    static const char* const typeNames[] = {"Tropical Depression", "Tropical Storm", "Hurricane"};
    if (record->stormType >= 0 && record->stormType <= 2)
        panes[0] = typeNames[record->stormType];
    panes[1] = FormatCapped("Latitude: %.2f", record->latitude);
    panes[2] = FormatCapped("Longitude: %.2f", record->longitude);
    panes[3] = FormatCapped("Speed: %d", static_cast<int>(record->windSpeed));
    panes[4] = FormatCapped("Date: %s", std::string(GetText(record->dateText)).c_str());
    panes[5] = FormatCapped(record->isPM == 0 ? "Time: %s A.M." : "Time: %s P.M.",
                            std::string(GetText(record->timeText)).c_str());
    return panes;
}
