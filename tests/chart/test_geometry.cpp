#include "chart/chart.h"
#include "chart/labelplacer.h"
#include "chart/mapframe.h"
#include "chart/projection.h"
#include "chart/simplify.h"
#include "tests/chart/chartfixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace chart;

namespace {

struct Place {
    const char* name;
    double longitude;
    double latitude;
};

const Place kPlaces[] = {
    {"Miami", -80.2, 25.8},
    {"Equator at Greenwich", 0, 0},
    {"Cape Verde", -23.5, 15.1},
    {"Anchorage", -149.9, 61.2},
    {"Fiji across 180", 178.4, -18.1},
    {"Tierra del Fuego", -68.3, -54.8},
};

} // namespace

TEST(ChartProjection, ProjectAndUnprojectRoundTrip) {
    for (Projection projection : {Projection::Mercator, Projection::PlateCarree}) {
        for (const Place& place : kPlaces) {
            const QPointF back =
                Unproject(projection, Project(projection, place.longitude, place.latitude));
            EXPECT_NEAR(back.x(), place.longitude, 1e-9) << place.name;
            EXPECT_NEAR(back.y(), place.latitude, 1e-9) << place.name;
        }
    }
    // Web Mercator's own numbers: 180 degrees is half the equator of a 6,378,137 m sphere.
    EXPECT_NEAR(Project(Projection::Mercator, 180, 0).x(), 20037508.342789244, 1e-6);
    EXPECT_NEAR(Project(Projection::Mercator, 0, kMercatorMaxLatitude).y(), 20037508.342789244,
                1e-3);
}

TEST(ChartProjection, FramePixelsRoundTripAndMatchTheWorldFile) {
    const GeoRegion region{-100, -40, 5, 45};
    for (Projection projection : {Projection::Mercator, Projection::PlateCarree}) {
        const CMapFrame frame(projection, region, QRectF(0, 51, 1200, 823));
        for (double scale : {1.0, 2.0}) {
            const auto world = ParseWorldFile(CMapFrame::WorldFileText(frame.WorldFile(scale)));
            EXPECT_EQ(world[1], 0.0);
            EXPECT_EQ(world[2], 0.0);
            EXPECT_LT(world[3], 0.0);
            for (const Place& place : kPlaces) {
                const QPointF pixel = frame.ToPixel(place.longitude, place.latitude);
                const QPointF back = frame.FromPixel(pixel);
                EXPECT_NEAR(NearestLongitude(back.x(), place.longitude), place.longitude, 1e-9)
                    << place.name;
                EXPECT_NEAR(back.y(), place.latitude, 1e-9) << place.name;
                // The device pixel the world file names for the place is the one the
                // place was drawn at: its centre lies at (column + 0.5) / scale.
                const QPointF projected =
                    Project(projection, NearestLongitude(place.longitude, frame.CentreLongitude()),
                            place.latitude);
                const QPointF device = WorldFilePixel(world, projected);
                EXPECT_NEAR((device.x() + 0.5) / scale, pixel.x(), 1e-6) << place.name;
                EXPECT_NEAR((device.y() + 0.5) / scale, pixel.y(), 1e-6) << place.name;
            }
        }
    }
}

TEST(ChartRegion, FittedRegionHoldsEveryFixOfTheStorms) {
    for (const char* file :
         {"andrew1992-whole.hurdat2", "hugo1989.hurdat2", "katrina2005.hurdat2"}) {
        for (Projection projection : {Projection::Mercator, Projection::PlateCarree}) {
            ChartContent content;
            content.projection = projection;
            content.storms.push_back(FixtureTrack(file));
            ASSERT_FALSE(content.storms.back().storm.fixes.empty()) << file;
            const CChart chart(content);
            const QRectF map = chart.Frame().MapRect();
            for (const QPointF& p : chart.TrackPositions().front()) {
                const QPointF pixel = chart.Frame().ToPixelUnwrapped(p.x(), p.y());
                EXPECT_TRUE(map.contains(pixel)) << file << " " << p.x() << "," << p.y();
            }
            // The map is fitted: the storm spans most of the map one way or the other.
            EXPECT_LT(chart.Frame().Region().Width(), 130) << file;
        }
    }
}

TEST(ChartRegion, AskedRegionShowsWholeAcross180) {
    GeoRegion region;
    std::string error;
    ASSERT_TRUE(ParseGeoRegion("160/-150/10/50", &region, &error)) << error;
    EXPECT_EQ(region.west, 160);
    EXPECT_EQ(region.east, 210);
    ChartContent content;
    content.region = region;
    const CChart chart(content);
    const QRectF map = chart.Frame().MapRect().adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
    for (const QPointF& corner : {QPointF(160, 10), QPointF(-150, 10), QPointF(160, 50),
                                  QPointF(-150, 50), QPointF(180, 30)})
        EXPECT_TRUE(map.contains(chart.Frame().ToPixel(corner.x(), corner.y())))
            << corner.x() << "," << corner.y();
}

TEST(ChartRegion, TrackAcross180IsFittedAndDrawnContinuously) {
    ChartStorm track;
    for (double lon : {170.0, 175.0, 179.5, -178.0, -172.0, -165.0}) {
        BestTrackFix fix;
        fix.longitude = lon;
        fix.latitude = 30;
        fix.windKnots = 60;
        track.storm.fixes.push_back(fix);
    }
    ChartContent content;
    content.storms.push_back(track);
    const CChart chart(content);
    EXPECT_LT(chart.Frame().Region().Width(), 60);
    const auto& positions = chart.TrackPositions().front();
    double previous = chart.Frame().ToPixelUnwrapped(positions[0].x(), positions[0].y()).x();
    for (std::size_t i = 1; i < positions.size(); ++i) {
        const double x = chart.Frame().ToPixelUnwrapped(positions[i].x(), positions[i].y()).x();
        EXPECT_GT(x, previous) << i;
        EXPECT_LT(x - previous, 300) << i;
        previous = x;
    }
}

TEST(ChartRegion, GraticuleStepsAreRound) {
    EXPECT_EQ(GraticuleStep({-82, -78, 24, 27}), 1);
    EXPECT_EQ(GraticuleStep({-90, -75, 20, 30}), 2);
    EXPECT_EQ(GraticuleStep({-100, -60, 5, 45}), 5);
    EXPECT_EQ(GraticuleStep({-100, -10, 0, 60}), 10);
    EXPECT_EQ(GraticuleStep({-180, 180, -80, 80}), 20);
    EXPECT_EQ(LongitudeLabel(-80), "80\u00b0W");
    EXPECT_EQ(LongitudeLabel(200), "160\u00b0W");
    EXPECT_EQ(LongitudeLabel(180), "180\u00b0");
    EXPECT_EQ(LatitudeLabel(-10), "10\u00b0S");
    EXPECT_EQ(LatitudeLabel(0), "0\u00b0");
}

TEST(ChartSimplify, PointsWithinTheToleranceGoAndTheShapeStays) {
    struct Case {
        const char* name;
        std::vector<QPointF> points;
        double tolerance;
        bool closed;
        std::vector<QPointF> kept;
    };
    const Case cases[] = {
        {"a straight line keeps its ends",
         {{0, 0}, {1, 0.1}, {2, -0.1}, {3, 0.05}, {4, 0}},
         0.2,
         false,
         {{0, 0}, {4, 0}}},
        {"a bend wider than the tolerance stays",
         {{0, 0}, {1, 0.1}, {2, 3}, {3, 0.1}, {4, 0}},
         0.2,
         false,
         {{0, 0}, {1, 0.1}, {2, 3}, {3, 0.1}, {4, 0}}},
        {"a ring keeps its first point and its corners",
         {{0, 0}, {5, 0.1}, {10, 0}, {10.1, 5}, {10, 10}, {0, 10}, {0.1, 5}},
         0.5,
         true,
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"no tolerance keeps everything",
         {{0, 0}, {1, 0}, {2, 0}},
         0,
         false,
         {{0, 0}, {1, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<QPointF> points = c.points;
        SimplifyLine(&points, c.tolerance, c.closed);
        EXPECT_EQ(points, c.kept) << c.name;
    }
}

TEST(ChartLabelPlacer, TakesTheCheapestFreePlaceOrNone) {
    CLabelPlacer placer(QRectF(0, 0, 100, 100));
    placer.KeepFree(QRectF(0, 0, 50, 50));
    placer.KeepClear({QPointF(0, 75), QPointF(100, 75)});
    placer.MarkPoint(QPointF(60, 10));
    const QRectF onFree(10, 10, 20, 10), acrossLine(10, 70, 20, 10), outside(90, 90, 20, 20),
        overPoint(55, 5, 20, 10), clear(55, 20, 20, 10);
    // Kept free, across the kept line, out of bounds: nothing fits.
    EXPECT_FALSE(placer.Place({{onFree, 0}, {acrossLine, 0}, {outside, 0}}));
    // Covering a marked point costs more than a little penalty.
    EXPECT_EQ(placer.Place({{overPoint, 0}, {clear, 1}}), clear);
    // What was placed is taken.
    EXPECT_FALSE(placer.Place({{clear.translated(5, 5), 0}}));
    EXPECT_EQ(placer.Place({{overPoint, 0}}), overPoint);
}
