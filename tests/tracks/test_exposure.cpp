#include "tracks/exposure.h"
#include "tracks/forecastexport.h"
#include "tracks/geo.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Positions 300 nm apart, so that a place within the radii of one is beyond
// those of any other. The 50 kt radii are left out at the present position;
// the outlook, of hurricane strength, gives none.
const std::string kAdvisory = "HURRICANE TEST FORECAST/ADVISORY NUMBER   5\n"
                              "NWS NATIONAL HURRICANE CENTER MIAMI FL       AL992022\n"
                              "0900 UTC WED SEP 28 2022\n"
                              "\n"
                              "HURRICANE CENTER LOCATED NEAR 25.0N  80.0W AT 28/0900Z\n"
                              "MAX SUSTAINED WINDS  90 KT WITH GUSTS TO 110 KT.\n"
                              "64 KT....... 30NE  20SE  10SW  20NW.\n"
                              "34 KT.......120NE 100SE  60SW  80NW.\n"
                              "12 FT SEAS..300NE 300SE 300SW 300NW.\n"
                              "\n"
                              "FORECAST VALID 28/1800Z 30.0N  80.0W\n"
                              "MAX WIND  70 KT...GUSTS  85 KT.\n"
                              "64 KT... 20NE  20SE  10SW  10NW.\n"
                              "50 KT... 40NE  40SE  30SW  30NW.\n"
                              "34 KT...100NE 100SE  60SW  60NW.\n"
                              "\n"
                              "FORECAST VALID 29/0600Z 35.0N  80.0W\n"
                              "MAX WIND  50 KT...GUSTS  60 KT.\n"
                              "50 KT... 20NE  20SE  20SW  20NW.\n"
                              "34 KT... 80NE  80SE  40SW  40NW.\n"
                              "\n"
                              "OUTLOOK VALID 01/0600Z 40.0N  80.0W\n"
                              "MAX WIND  70 KT...GUSTS  85 KT.\n"
                              "\n"
                              "$$\n";

ForecastAdvisory Advisory() {
    ForecastAdvisory advisory;
    std::string error;
    EXPECT_TRUE(ParseForecastAdvisory(kAdvisory, "a.tcm", &advisory, &error)) << error;
    return advisory;
}

constexpr GeoPosition kPresent{25.0, -80.0};
constexpr GeoPosition k12h{30.0, -80.0};
constexpr GeoPosition k24h{35.0, -80.0};
constexpr GeoPosition kOutlook{40.0, -80.0};

// A place at the middle bearing of a quadrant (0 NE, 1 SE, 2 SW, 3 NW), so far from a centre.
GeoPosition Toward(GeoPosition centre, int quadrant, double nauticalMiles) {
    return DestinationPoint(centre, 45.0 + 90.0 * quadrant, nauticalMiles * kMilesPerNauticalMile);
}

TEST(ForecastExposure, TheHoursWhoseRadiiReachAPlace) {
    const ForecastAdvisory advisory = Advisory();
    const struct {
        const char* name;
        GeoPosition place;
        std::vector<int> hours34;
        std::vector<int> hours50;
        std::vector<int> hours64;
    } cases[] = {
        {"inside the present 64 kt NE", Toward(kPresent, 0, 29), {0}, {}, {0}},
        {"just beyond it", Toward(kPresent, 0, 31), {0}, {}, {}},
        {"inside the present 34 kt SW", Toward(kPresent, 2, 59), {0}, {}, {}},
        {"just beyond it", Toward(kPresent, 2, 61), {}, {}, {}},
        {"inside the 12 h 64 kt NW", Toward(k12h, 3, 9), {12}, {12}, {12}},
        {"beyond it, inside 50 kt", Toward(k12h, 3, 29), {12}, {12}, {}},
        {"beyond the 12 h 50 kt NW", Toward(k12h, 3, 31), {12}, {}, {}},
        {"inside the 24 h 34 kt SE, too weak for 64", Toward(k24h, 1, 79), {24}, {}, {}},
        {"beyond the 24 h 34 kt SE", Toward(k24h, 1, 81), {}, {}, {}},
        {"at the outlook's centre, no radii given", kOutlook, {}, {}, {}},
    };
    for (const auto& c : cases) {
        const ForecastExposure e = FindForecastExposure(advisory, c.place);
        EXPECT_EQ(e.windHours[0], c.hours34) << c.name;
        EXPECT_EQ(e.windHours[1], c.hours50) << c.name;
        EXPECT_EQ(e.windHours[2], c.hours64) << c.name;
    }
}

TEST(ForecastExposure, TheFirstHourOfTheCone) {
    const ForecastAdvisory advisory = Advisory();
    EXPECT_EQ(FindForecastExposure(advisory, k12h).coneHour, 12);
    EXPECT_EQ(FindForecastExposure(advisory, k24h).coneHour, 24);
    EXPECT_EQ(FindForecastExposure(advisory, {25.0, -60.0}).coneHour, -1);
}

TEST(StormExposures, EachPlaceAndThresholdTheWindsReached) {
    const BestTrackStorm storm = ForecastTrack(Advisory());
    const std::vector<ExposurePlace> places = {{"far", {10.0, -30.0}},
                                               {"near", Toward(kPresent, 0, 29)}};
    const std::vector<PlaceStormExposure> found = FindStormExposures(storm, places);
    // The 50 kt winds of the present position are not given: within their
    // reach the storm passed without radii.
    ASSERT_EQ(found.size(), 3u);
    const bool covered[] = {true, false, true};
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(found[static_cast<std::size_t>(t)].place, 1u);
        EXPECT_EQ(found[static_cast<std::size_t>(t)].threshold, t);
        EXPECT_EQ(found[static_cast<std::size_t>(t)].exposure.covered, covered[t]) << t;
    }
    EXPECT_EQ(IsoMinutes(found[0].exposure.firstMinutes), "2022-09-28T09:00Z");
}

} // namespace
