#include "chart/pngwriter.h"

#include <QImage>
#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>

using namespace chart;

// Both packings are lossless, record the resolution, and the one for built-in
// pictures is the smaller of the two on a map-like picture.
TEST(PngWriter, BothPackingsGiveBackThePicture) {
    QImage picture(301, 200, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 128));
    QRandomGenerator random(7);
    for (int y = 50; y < 150; ++y)
        for (int x = 0; x < 301; ++x)
            picture.setPixel(x, y, y < 100 ? qRgb(0, 128, 0) : random.generate() | 0xff000000u);
    for (const PngPacking packing : {PngPacking::fast, PngPacking::small}) {
        QByteArray bytes;
        std::string error;
        ASSERT_TRUE(EncodePng(picture, 150, &bytes, &error, packing)) << error;
        const QImage back = QImage::fromData(bytes, "PNG");
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
        EXPECT_EQ(std::lround(back.dotsPerMeterX() * 0.0254), 150);
    }
    QByteArray fast, small;
    std::string error;
    ASSERT_TRUE(EncodePng(picture, 96, &fast, &error, PngPacking::fast));
    ASSERT_TRUE(EncodePng(picture, 96, &small, &error, PngPacking::small));
    EXPECT_LT(small.size(), fast.size());
}
