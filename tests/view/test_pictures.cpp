#include "view/pictureslots.h"
#include "view/projection.h"
#include "viewfixture.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

QImage Load(const char* name) {
    return QImage(QStringLiteral(":/pictures/%1").arg(QLatin1String(name)))
        .convertToFormat(QImage::Format_RGB32);
}

QRgb At(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xffffff;
}

bool IsLand(QRgb c) {
    return qGreen(c) > 2 * qBlue(c) && qGreen(c) > 64;
}
bool IsSea(QRgb c) {
    return qBlue(c) > 2 * qGreen(c) && qBlue(c) > 64;
}

TEST(PictureResources, EverySlotLoadsAtItsSize) {
    const QSize expected[kPictureCount] = {{1024, 768}, {90, 90}, {90, 90}, {90, 90}, {90, 90},
                                           {99, 99},    {99, 99}, {99, 99}, {99, 99}, {99, 99}};
    for (int slot = 0; slot < kPictureCount; ++slot) {
        const QString path = QString::fromLatin1(PicturePath(slot));
        EXPECT_EQ(QImage(path).size(), expected[slot]) << slot << " " << path.toStdString();
    }
}

TEST(PictureSizes, HoldEachPicturesWidthAndHeightAsSourceAndDisplay) {
    TestView view;
    const PictureSize map = view.m_pictureSize[kMapSlot];
    EXPECT_EQ(map.sourceWidth, 1024);
    EXPECT_EQ(map.sourceHeight, 768);
    EXPECT_EQ(map.displayWidth, 1024);
    EXPECT_EQ(map.displayHeight, 768);
    const PictureSize frame = view.m_pictureSize[kSymbolFrame3];
    EXPECT_EQ(frame.sourceWidth, 90);
    EXPECT_EQ(frame.displayHeight, 90);
    const PictureSize flag = view.m_pictureSize[kFlagTwoSquares];
    EXPECT_EQ(flag.sourceHeight, 99);
    EXPECT_EQ(flag.displayWidth, 99);
}

TEST(MapPicture, HasTheSizeAndTheGreyFrame) {
    const QImage map = Load("map.png");
    ASSERT_EQ(map.size(), QSize(1024, 768));
    const QRgb grey = At(map, 0, 0);
    EXPECT_EQ(qRed(grey), qGreen(grey));
    EXPECT_EQ(qGreen(grey), qBlue(grey));
    EXPECT_GT(qRed(grey), 150);
    // The degree numbers are written in the frame, so it must be plain there.
    for (const QPoint p : {QPoint(26, 400), QPoint(500, 26), QPoint(997, 400), QPoint(500, 741),
                           QPoint(1023, 767), QPoint(5, 742), QPoint(1002, 3)})
        EXPECT_EQ(At(map, p.x(), p.y()), grey) << p.x() << "," << p.y();
    EXPECT_NE(At(map, 27, 400), grey);
    EXPECT_NE(At(map, 500, 740), grey);
}

// Places a little inland or offshore of well-known coasts, placed through the projection the
// view uses: if map and projection disagree these fall on the wrong side of the coast.
struct Probe {
    const char* name;
    double lonWest;
    double latNorth;
    bool land;
};

void PrintTo(const Probe& p, std::ostream* os) {
    *os << p.name;
}

class MapCoasts : public ::testing::TestWithParam<Probe> {};

TEST_P(MapCoasts, ProbeFallsOnLandOrSea) {
    const Probe& p = GetParam();
    const QImage map = Load("map.png");
    const QRgb c = At(map, projection::LongitudeToX(p.lonWest, false),
                      projection::LatitudeToY(p.latNorth, false));
    EXPECT_TRUE(p.land ? IsLand(c) : IsSea(c)) << std::hex << c;
}

const Probe kProbes[] = {
    {"CentralFlorida", 81.50, 28.00, true}, {"OffMiami", 79.80, 25.77, false},
    {"Everglades", 80.90, 25.90, true},     {"GulfOfMexico", 90.00, 25.00, false},
    {"CentralCuba", 79.00, 22.00, true},    {"OffHavana", 82.38, 23.40, false},
    {"PuertoRico", 66.50, 18.25, true},     {"NorthOfSanJuan", 66.11, 18.80, false},
    {"Yucatan", 89.00, 20.00, true},        {"Bermuda", 64.78, 32.00, false},
    {"Georgia", 83.00, 32.50, true},        {"OffCapeHatteras", 75.00, 35.25, false},
    {"LongIsland", 73.00, 40.80, true},     {"Hispaniola", 71.00, 19.00, true},
    {"CaribbeanSea", 75.00, 15.00, false},  {"Venezuela", 66.00, 8.00, true},
};

INSTANTIATE_TEST_SUITE_P(Coasts, MapCoasts, ::testing::ValuesIn(kProbes),
                         [](const ::testing::TestParamInfo<Probe>& info) {
                             return std::string(info.param.name);
                         });

TEST(SymbolFrames, AreBlackOnWhiteWithAWhiteCentre) {
    for (const char* name : {"storm1.png", "storm2.png", "storm3.png", "storm4.png"}) {
        const QImage f = Load(name);
        ASSERT_EQ(f.size(), QSize(90, 90)) << name;
        std::set<QRgb> colours;
        int black = 0;
        for (int y = 0; y < 90; ++y) {
            for (int x = 0; x < 90; ++x) {
                colours.insert(At(f, x, y));
                black += At(f, x, y) == 0;
            }
        }
        EXPECT_EQ(colours, (std::set<QRgb>{0x000000, 0xffffff})) << name;
        EXPECT_GT(black, 90 * 90 / 5) << name;
        // The map shows through the eye, and the corners stay clear of cloud.
        for (int y = 42; y <= 47; ++y)
            for (int x = 42; x <= 47; ++x)
                EXPECT_EQ(At(f, x, y), 0xffffffu) << name << " " << x << "," << y;
        EXPECT_EQ(At(f, 0, 0), 0xffffffu) << name;
        EXPECT_EQ(At(f, 89, 89), 0xffffffu) << name;
    }
}

TEST(SymbolFrames, SecondEqualsFirstThirdIsHalfTurnFourthIsQuarterTurnLeft) {
    const QImage f1 = Load("storm1.png"), f2 = Load("storm2.png");
    const QImage f3 = Load("storm3.png"), f4 = Load("storm4.png");
    ASSERT_EQ(f1.size(), QSize(90, 90));
    EXPECT_EQ(f1, f2);
    EXPECT_NE(f1, f3);
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 90; ++x) {
            ASSERT_EQ(At(f3, x, y), At(f1, 89 - x, 89 - y)) << x << "," << y;
            // Turning left carries the top of the frame to its left edge.
            ASSERT_EQ(At(f4, y, 89 - x), At(f1, x, y)) << x << "," << y;
        }
    }
}

// The day signal sits right of the left mast, the night lights on the right mast from the
// top down; the points below are inside those shapes.
struct FlagCase {
    const char* name;
    int pennants;
    int squareFlags;
    std::vector<QRgb> lights;
};

void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.name;
}

class WarningFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(WarningFlags, ShowTheSignalsOfTheirBand) {
    const FlagCase& c = GetParam();
    const QImage f = Load(c.name);
    ASSERT_EQ(f.size(), QSize(99, 99));
    const QRgb panel = At(f, 2, 2);
    EXPECT_GT(qGreen(panel), 2 * (qRed(panel) + qBlue(panel)));
    const QRgb red = 0xff0000, white = 0xffffff, black = 0x000000;
    EXPECT_EQ(At(f, 45, 23) == red, c.pennants >= 1);
    EXPECT_EQ(At(f, 45, 41) == red, c.pennants >= 2);
    EXPECT_EQ(At(f, 27, 18) == red && At(f, 33, 24) == black, c.squareFlags >= 1);
    EXPECT_EQ(At(f, 27, 40) == red && At(f, 33, 46) == black, c.squareFlags >= 2);
    const int lightY[] = {22, 38, 54};
    for (std::size_t i = 0; i < 3; ++i) {
        const QRgb expected = i < c.lights.size() ? c.lights[i] : 0;
        if (expected != 0)
            EXPECT_EQ(At(f, 73, lightY[i]), expected) << "light " << i;
        else
            EXPECT_NE(At(f, 73, lightY[i]), red) << "light " << i;
    }
    bool captioned = false;
    for (int y = 82; y < 99; ++y)
        for (int x = 0; x < 99; ++x)
            captioned = captioned || At(f, x, y) == white;
    EXPECT_EQ(captioned, c.pennants + c.squareFlags > 0);
}

const FlagCase kFlags[] = {
    {"flag1.png", 0, 0, {}},
    {"flag2.png", 1, 0, {0xff0000, 0xffffff}},
    {"flag3.png", 2, 0, {0xffffff, 0xff0000}},
    {"flag4.png", 0, 1, {0xff0000, 0xff0000}},
    {"flag5.png", 0, 2, {0xff0000, 0xffffff, 0xff0000}},
};

INSTANTIATE_TEST_SUITE_P(Bands, WarningFlags, ::testing::ValuesIn(kFlags),
                         [](const ::testing::TestParamInfo<FlagCase>& info) {
                             std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });

TEST(WarningFlags, NoSignalPanelIsPlain) {
    const QImage f = Load("flag1.png");
    ASSERT_EQ(f.size(), QSize(99, 99));
    for (int y = 0; y < 99; ++y)
        for (int x = 0; x < 99; ++x)
            ASSERT_EQ(At(f, x, y), At(f, 0, 0)) << x << "," << y;
}

} // namespace
