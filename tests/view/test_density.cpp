// The window's picture on a screen of denser pixels: drawn at the screen's
// own resolution from the sharper renditions, not blown up from 1x.
#include "view/headlessview.h"
#include "viewfixture.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

bool IsLand(QRgb c) {
    return qGreen(c) > 2 * qBlue(c) && qGreen(c) > 64;
}

bool Uniform(const QImage& image, int x, int y) {
    const QRgb c = image.pixel(x, y);
    return image.pixel(x + 1, y) == c && image.pixel(x, y + 1) == c &&
           image.pixel(x + 1, y + 1) == c;
}

} // namespace

TEST_F(ViewTest, AtRatio2TheCoastIsDrawnAtTheDevicesResolution) {
    CHeadlessView plain;
    plain.LoadPictures();
    plain.Paint();
    CHeadlessView dense;
    dense.SetDeviceRatio(2.0);
    dense.LoadPictures();
    dense.Paint();
    ASSERT_EQ(dense.Canvas().size(), QSize(2048, 1536));
    // Where land meets sea on the plain picture, a pixel-doubled copy would
    // hold uniform 2x2 blocks only.
    int coast = 0;
    int mixed = 0;
    for (int y = 30; y < 736; ++y)
        for (int x = 30; x < 990; ++x) {
            if (IsLand(plain.Canvas().pixel(x, y)) == IsLand(plain.Canvas().pixel(x + 1, y)))
                continue;
            ++coast;
            mixed += !Uniform(dense.Canvas(), 2 * x, 2 * y);
        }
    EXPECT_GT(coast, 1000);
    EXPECT_GT(mixed, coast / 5) << mixed << " of " << coast << " blocks on the coast";
}
