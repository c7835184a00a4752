#include "tracks/boostgeometry.h"
#include "tracks/geo.h"
#include "tracks/windfield.h"
#include "tracks/windswath.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

namespace bg = boost::geometry;

BestTrackFix Fix(long long minutes, double latitude, double longitude, QuadrantRadii radii) {
    BestTrackFix fix;
    fix.time = FixTimeOfMinutes(minutes);
    fix.latitude = latitude;
    fix.longitude = longitude;
    fix.windKnots = 90;
    fix.windRadii[0] = radii;
    return fix;
}

// A storm that turns north and grows, lopsided as storms are.
BestTrackStorm TurningStorm() {
    BestTrackStorm storm;
    storm.id = "AL992027";
    storm.fixes = {Fix(30000000, 24.0, -78.0, {100, 80, 40, 60}),
                   Fix(30000360, 25.0, -80.0, {120, 90, 50, 70}),
                   Fix(30000720, 27.0, -80.5, {150, 100, 60, 40}),
                   Fix(30001080, 29.5, -80.0, {150, 0, 0, 30})};
    return storm;
}

bool InSwath(const SwathArea& swath, GeoPosition p) {
    return bg::covered_by(SwathPoint(p.longitude, p.latitude), swath);
}

TEST(WindSwath, HoldsEveryFixsField) {
    const BestTrackStorm storm = TurningStorm();
    const SwathArea swath = WindSwath(storm, 0);
    ASSERT_FALSE(swath.empty());
    for (const BestTrackFix& fix : storm.fixes) {
        const std::optional<WindField> field = FixWindField(fix, 0);
        ASSERT_TRUE(field);
        for (double bearing = 0.5; bearing < 360.0; bearing += 5.0) {
            const double r = field->radiiNm[static_cast<std::size_t>(QuadrantOfBearing(bearing))];
            if (r <= 0.0)
                continue;
            const GeoPosition p =
                DestinationPoint(field->centre, bearing, 0.98 * r * kMilesPerNauticalMile);
            EXPECT_TRUE(InSwath(swath, p)) << FixMinutes(fix) << " bearing " << bearing;
        }
    }
}

// How far beyond the nearest of the fields, sampled every five minutes, a place lies (nm).
double BeyondFields(const BestTrackStorm& storm, GeoPosition p) {
    double best = 1e9;
    for (std::size_t i = 0; i + 1 < storm.fixes.size(); ++i) {
        for (int k = 0; k <= 72; ++k) {
            const std::optional<WindField> field =
                InterpolatedWindField(storm.fixes[i], storm.fixes[i + 1], k / 72.0, 0);
            const double miles = GreatCircleMiles(field->centre.latitude, field->centre.longitude,
                                                  p.latitude, p.longitude);
            const int q = QuadrantOfBearing(InitialBearingDegrees(
                field->centre.latitude, field->centre.longitude, p.latitude, p.longitude));
            best = std::min(best, miles / kMilesPerNauticalMile -
                                      field->radiiNm[static_cast<std::size_t>(q)]);
        }
    }
    return best;
}

TEST(WindSwath, HoldsNoPointTenMilesBeyondTheFields) {
    const BestTrackStorm storm = TurningStorm();
    const SwathArea swath = WindSwath(storm, 0);
    bg::model::box<SwathPoint> box;
    bg::envelope(swath, box);
    int inside = 0;
    for (double lat = box.min_corner().y(); lat <= box.max_corner().y(); lat += 0.08) {
        for (double lon = box.min_corner().x(); lon <= box.max_corner().x(); lon += 0.08) {
            if (!InSwath(swath, {lat, lon}))
                continue;
            ++inside;
            EXPECT_LT(BeyondFields(storm, {lat, lon}), 10.0) << lat << "," << lon;
        }
    }
    EXPECT_GT(inside, 400); // the sampling did look inside
}

TEST(WindSwath, NothingWhereNoTwoFixesInARowGiveRadii) {
    BestTrackStorm storm = TurningStorm();
    storm.fixes[1].windRadii[0] = {};
    storm.fixes[3].windRadii[0] = {};
    EXPECT_FALSE(WindSwath(storm, 0).empty()); // fixes 0 to 2 bridge fix 1
    storm.fixes[2].windRadii[0] = {};
    EXPECT_TRUE(WindSwath(storm, 0).empty());
    EXPECT_TRUE(WindSwath(storm, 2).empty()); // no 64 kt radii given at all
}

} // namespace
