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

std::array<std::vector<std::string>, 6> WidestStatusPaneTexts() {
    struct Sample {
        std::int16_t stormType;
        double latitude, longitude;
        std::int16_t windSpeed;
        const char* date;
        const char* time;
        std::int16_t isPM;
    };
    // A longitude west of 100 has three digits; an eastern-hemisphere report
    // of a converted track is negative.
    const Sample samples[] = {
        {kTropicalDepression, 45.00, 101.25, 500, "12/31/99", "12:00", 0},
        {kTropicalStorm, -45.00, -150.00, 155, "08/24/92", "12:59", 1},
        {kHurricane, -88.88, -188.88, 888, "08/28/88", "08:48", 1},
    };
    std::array<std::vector<std::string>, 6> widest;
    for (const Sample& s : samples) {
        CoordInfo record{};
        record.stormType = s.stormType;
        record.latitude = s.latitude;
        record.longitude = s.longitude;
        record.windSpeed = s.windSpeed;
        SetText(record.dateText, s.date);
        SetText(record.timeText, s.time);
        record.isPM = s.isPM;
        const StatusPaneTexts panes = ComposeStatusPanes(&record);
        for (std::size_t i = 0; i < panes.size(); ++i)
            if (panes[i])
                widest[i].push_back(*panes[i]);
    }
    return widest;
}
