#include "view/infopanel.h"

#include "model/coordinfo.h"
#include "model/stormtype.h"
#include "view/cappedformat.h"

std::array<std::string, kInfoPanelLines> ComposeInfoPanel(const CoordInfo& record,
                                                          std::string_view title) {
    std::array<std::string, kInfoPanelLines> lines;
    const std::string name(title.substr(0, kInfoPanelLineCap));
    lines[0] = FormatCapped("Storm Name : %s", name.c_str());

    // Types and directions outside the known tables read as unknown rather
    // than as text beyond the tables.
    lines[1] = FormatCapped("Storm Type : %s", StormTypeName(record.stormType, "UNKNOWN"));
    lines[2] = FormatCapped("Latitude: %.2f", record.latitude);
    lines[3] = FormatCapped("Longitude: %.2f", record.longitude);
    const int wind = record.windSpeed;
    lines[4] = FormatCapped(wind > 0 ? "Wind Speed: %d" : "Wind Speed: %d UNKNOWN", wind);
    if (record.pressure > 100.0)
        lines[5] = FormatCapped("Pressure: %.2f MB", record.pressure);
    else if (record.pressure > 0.0)
        lines[5] = FormatCapped("Pressure: %.2f IN", record.pressure);
    else
        lines[5] = FormatCapped("Pressure: %.2f UNKNOWN", record.pressure);
    lines[6] = FormatCapped("Speed Of Travel: %d", static_cast<int>(record.travelSpeed));
    lines[7] = FormatCapped("Direction: %s", CompassName(record.direction, compassNames[0]));
    lines[8] = FormatCapped("Date: %s", std::string(GetText(record.dateText)).c_str());
    lines[9] = FormatCapped(record.isPM == 0 ? "Time: %s A.M." : "Time: %s P.M.",
                            std::string(GetText(record.timeText)).c_str());
    return lines;
}
