#include "model/coordinfo.h"
#include "view/infopanel.h"
#include "view/statustext.h"

#include <gtest/gtest.h>

namespace {

CoordInfo Record() {
    CoordInfo r{};
    r.longitude = 80.2;
    r.latitude = 25.8;
    r.windSpeed = 74;
    SetText(r.dateText, "08/24/92");
    SetText(r.timeText, "05:30");
    return r;
}

struct PressureCase {
    double pressure;
    const char* line;
};

class PanelPressure : public ::testing::TestWithParam<PressureCase> {};

} // namespace

TEST_P(PanelPressure, ThresholdsAreStrict) {
    CoordInfo r = Record();
    r.pressure = GetParam().pressure;
    EXPECT_EQ(ComposeInfoPanel(r, "x")[5], GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Panel, PanelPressure,
                         ::testing::Values(PressureCase{1013.0, "Pressure: 1013.00 MB"},
                                           PressureCase{100.01, "Pressure: 100.01 MB"},
                                           PressureCase{100.0, "Pressure: 100.00 IN"},
                                           PressureCase{29.92, "Pressure: 29.92 IN"},
                                           PressureCase{0.0, "Pressure: 0.00 UNKNOWN"},
                                           PressureCase{-1.0, "Pressure: -1.00 UNKNOWN"}));

TEST(Panel, WindDirectionTimeAndTitle) {
    CoordInfo r = Record();
    EXPECT_EQ(ComposeInfoPanel(r, "UNTITLED")[0], "Storm Name : UNTITLED");
    EXPECT_EQ(ComposeInfoPanel(r, "x")[4], "Wind Speed: 74");
    r.windSpeed = 0;
    EXPECT_EQ(ComposeInfoPanel(r, "x")[4], "Wind Speed: 0 UNKNOWN");
    EXPECT_EQ(ComposeInfoPanel(r, "x")[7], "Direction: UNKNOWN");
    r.direction = 16;
    EXPECT_EQ(ComposeInfoPanel(r, "x")[7], "Direction: NNW");
    EXPECT_EQ(ComposeInfoPanel(r, "x")[9], "Time: 05:30 A.M.");
    r.isPM = 1;
    EXPECT_EQ(ComposeInfoPanel(r, "x")[9], "Time: 05:30 P.M.");
    EXPECT_EQ(ComposeInfoPanel(r, "x")[1], "Storm Type : Tropical Depression");
}

TEST(Panel, OutOfRangeCodesAndLongTextsStayInBounds) {
    CoordInfo r = Record();
    r.stormType = 7;
    r.direction = -3;
    SetText(r.dateText, std::string(79, '9'));
    const auto lines = ComposeInfoPanel(r, std::string(200, 'n'));
    EXPECT_EQ(lines[1], "Storm Type : UNKNOWN");
    EXPECT_EQ(lines[7], "Direction: UNKNOWN");
    EXPECT_EQ(lines[8].size(), 79u);
    EXPECT_EQ(lines[8].substr(0, 6), "Date: ");
    EXPECT_EQ(lines[0].size(), 79u);
}

TEST(StatusPanes, ShowTheRecordOrNothing) {
    for (const CoordInfo* none : {static_cast<const CoordInfo*>(nullptr)}) {
        const StatusPaneTexts blank = ComposeStatusPanes(none);
        for (const auto& pane : blank)
            EXPECT_EQ(pane, std::string());
    }
    CoordInfo r = Record();
    r.stormType = 1;
    r.isPM = 1;
    const StatusPaneTexts panes = ComposeStatusPanes(&r);
    const std::array<std::string, 6> expected = {"Tropical Storm",   "Latitude: 25.80",
                                                 "Longitude: 80.20", "Speed: 74",
                                                 "Date: 08/24/92",   "Time: 05:30 P.M."};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(panes[i], expected[i]);
    r.stormType = 5;
    EXPECT_FALSE(ComposeStatusPanes(&r)[0].has_value()) << "unknown type leaves the pane";
    r.longitude = 0.0;
    EXPECT_EQ(ComposeStatusPanes(&r)[1], std::string()) << "longitude 0 blanks the bar";
}
