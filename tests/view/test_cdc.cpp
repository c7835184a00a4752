#include "platform/cdc.h"
#include "platform/picture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {

QImage Canvas(int w, int h, QColor fill) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// A 4x4 picture: black on the left half, white on the right.
CPicture HalfBlack() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            image.setPixel(x, y, qRgb(0, 0, 0));
    return CPicture(image);
}

} // namespace

TEST(Cdc, MergePaintTurnsBlackWhiteAndLeavesWhiteAlone) {
    QImage canvas = Canvas(8, 8, QColor(0, 0, 128));
    const CPicture frame = HalfBlack();
    {
        CDC dc(&canvas, false);
        EXPECT_TRUE(dc.BitBlt(2, 2, 4, 4, frame, 0, 0, MERGEPAINT));
    }
    EXPECT_EQ(canvas.pixel(2, 3), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(3, 5), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(4, 3), qRgb(0, 0, 128));
    EXPECT_EQ(canvas.pixel(1, 3), qRgb(0, 0, 128)); // outside the destination
}

TEST(Cdc, MergePaintStretchedKeepsTheRasterOperation) {
    QImage canvas = Canvas(16, 16, QColor(0, 100, 0));
    const CPicture frame = HalfBlack();
    {
        CDC dc(&canvas, false);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(8, 8);
        dc.SetViewportExt(16, 16);
        EXPECT_TRUE(dc.BitBlt(0, 0, 4, 4, frame, 0, 0, MERGEPAINT));
    }
    EXPECT_EQ(canvas.pixel(1, 6), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(6, 6), qRgb(0, 100, 0));
}

TEST(Cdc, MergeMaskIsWhiteWhereTheSourceIsBlack) {
    const CPicture frame = HalfBlack();
    const QImage& mask = frame.MergeMask();
    EXPECT_EQ(mask.pixel(0, 0), qRgba(255, 255, 255, 255));
    EXPECT_EQ(qAlpha(mask.pixel(3, 0)), 0);
}

TEST(Cdc, SrcCopyPatchMatchesTheWholeCopyWhenStretched) {
    QImage source(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            source.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    const CPicture map(source);
    QImage whole = Canvas(101, 77, Qt::black);
    QImage patched = whole.copy();
    auto prepare = [](CDC& dc) {
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(64, 48);
        dc.SetViewportExt(101, 77);
    };
    {
        CDC dc(&whole, false);
        prepare(dc);
        dc.StretchBlt(0, 0, 64, 48, map, 0, 0, 64, 48, SRCCOPY);
    }
    {
        CDC dc(&patched, false);
        prepare(dc);
        dc.StretchBlt(0, 0, 64, 48, map, 0, 0, 64, 48, SRCCOPY);
        QPainter* p = dc.Painter();
        p->save();
        p->resetTransform();
        p->fillRect(QRect(0, 0, 101, 77), Qt::magenta);
        p->restore();
        dc.BitBlt(-5, -5, 80, 80, map, -5, -5, SRCCOPY); // covers the whole picture again
    }
    EXPECT_EQ(whole, patched);
}

TEST(Cdc, FailsWithoutAPicture) {
    QImage canvas = Canvas(8, 8, Qt::white);
    CDC dc(&canvas, false);
    EXPECT_FALSE(dc.BitBlt(0, 0, 4, 4, CPicture(), 0, 0, SRCCOPY));
}

TEST(Cdc, AnisotropicMappingStretchesIndependently) {
    QImage canvas = Canvas(512, 768, Qt::white);
    {
        CDC dc(&canvas, false);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1024, 768);
        dc.SetViewportExt(512, 768);
        dc.MoveTo(200, 100);
        dc.LineTo(200, 300);
    }
    EXPECT_EQ(canvas.pixel(100, 200), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(101, 200), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(99, 200), qRgb(255, 255, 255));
}

TEST(Cdc, LowEnglishIsHundredthsOfAnInchWithYUp) {
    QImage canvas = Canvas(300, 300, Qt::white);
    canvas.setDotsPerMeterX(3937 * 2); // 200 dpi
    canvas.setDotsPerMeterY(3937 * 2);
    CDC dc(&canvas, true);
    dc.SetMapMode(MM_LOENGLISH);
    const QPointF device = dc.MappingTransform().map(QPointF(50, -100));
    EXPECT_NEAR(device.x(), 100.0, 0.1);
    EXPECT_NEAR(device.y(), 200.0, 0.1);
}

TEST(Cdc, NegativeHeightOnYUpMappingPrintsUpright) {
    QImage source(2, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0)); // red top row
    source.setPixel(1, 0, qRgb(255, 0, 0));
    source.setPixel(0, 1, qRgb(0, 0, 255));
    source.setPixel(1, 1, qRgb(0, 0, 255));
    QImage canvas = Canvas(100, 100, Qt::white);
    canvas.setDotsPerMeterX(3937);
    canvas.setDotsPerMeterY(3937);
    {
        CDC dc(&canvas, true);
        dc.SetMapMode(MM_LOENGLISH);
        dc.StretchBlt(0, 0, 80, -80, CPicture(source), 0, 0, 2, 2, SRCCOPY);
    }
    EXPECT_EQ(canvas.pixel(40, 10), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(40, 70), qRgb(0, 0, 255));
}

struct DotCase {
    const char* name;
    int bkMode;
    QRgb gapColour;
    friend void PrintTo(const DotCase& c, std::ostream* os) { *os << c.name; }
};

class DottedPen : public ::testing::TestWithParam<DotCase> {};

TEST_P(DottedPen, GapsTakeTheBackgroundOnlyWhenOpaque) {
    QImage canvas = Canvas(40, 5, QColor(0, 0, 128));
    CPen dotted(PS_DOT, 1, RGB(255, 0, 0));
    {
        CDC dc(&canvas, false);
        dc.SetBkMode(GetParam().bkMode);
        CPen* old = dc.SelectObject(&dotted);
        dc.MoveTo(0, 2);
        dc.LineTo(39, 2);
        EXPECT_EQ(dc.SelectObject(old), &dotted);
    }
    int red = 0;
    int gaps = 0;
    for (int x = 0; x < 36; ++x) {
        const QRgb c = canvas.pixel(x, 2);
        red += c == qRgb(255, 0, 0);
        gaps += c == GetParam().gapColour;
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(gaps, 10);
    EXPECT_EQ(red + gaps, 36);
}

INSTANTIATE_TEST_SUITE_P(Modes, DottedPen,
                         ::testing::Values(DotCase{"opaque", OPAQUE, qRgb(255, 255, 255)},
                                           DotCase{"transparent", TRANSPARENT, qRgb(0, 0, 128)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Cdc, TextOutOpaqueFillsTheBoxTransparentDoesNot) {
    QImage opaque = Canvas(200, 40, QColor(0, 0, 128));
    QImage transparent = opaque.copy();
    CFont font;
    font.CreateFont(23, 0, 0, 0, FW_NORMAL, false, false, false, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN,
                    "Times New Roman");
    for (QImage* image : {&opaque, &transparent}) {
        CDC dc(image, false);
        dc.SelectObject(&font);
        dc.SetBkMode(image == &opaque ? OPAQUE : TRANSPARENT);
        dc.SetTextColor(RGB(255, 255, 0));
        dc.TextOut(10, 5, "O Miami");
    }
    EXPECT_EQ(opaque.pixel(11, 6), qRgb(255, 255, 255));
    EXPECT_EQ(transparent.pixel(11, 6), qRgb(0, 0, 128));
    // Glyph pixels lie inside the 23-unit cell below the point and nowhere above.
    int yellowish = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (qRed(transparent.pixel(x, y)) > 200 && qGreen(transparent.pixel(x, y)) > 200) {
                ++yellowish;
                EXPECT_GE(y, 5);
                EXPECT_LT(y, 5 + 23);
            }
    EXPECT_GT(yellowish, 20);
}

TEST(Cdc, TimesNewRomanResolvesToASerifFace) {
    CFont font;
    font.CreateFont(23, 0, 0, 0, FW_NORMAL, false, false, false, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN,
                    "Times New Roman");
    const QFontInfo info(font.QtFont());
    EXPECT_TRUE(info.family().contains("Serif") || info.family().contains("Times"))
        << info.family().toStdString();
}

TEST(Cdc, MergePaintOnPdfPaintsOnlyTheBlackPixelsWhite) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        CDC dc(&painter, true);
        EXPECT_TRUE(dc.BitBlt(0, 0, 4, 4, HalfBlack(), 0, 0, MERGEPAINT));
    }
    // The frame goes out as a white picture with a mask, not as the frame.
    EXPECT_TRUE(buffer.data().contains("/SMask"));
}

namespace {

// A picture whose plain rendition and sharper renditions are told apart by
// their colour.
CPicture WithRenditions() {
    CPicture picture(Canvas(4, 4, QColor(10, 10, 10)));
    picture.SetRendition(2, Canvas(8, 8, QColor(20, 20, 20)));
    picture.SetRendition(3, Canvas(12, 12, QColor(30, 30, 30)));
    return picture;
}

} // namespace

TEST(Cdc, AScaledCopyTakesTheSmallestRenditionAtLeastAsLarge) {
    const struct {
        const char* name;
        double scale;
        int grey;
    } cases[] = {{"one to one", 1.0, 10},
                 {"a little larger", 1.25, 20},
                 {"double", 2.0, 20},
                 {"between two and three", 2.5, 30},
                 {"beyond the largest", 4.0, 30},
                 {"smaller", 0.5, 10}};
    const CPicture picture = WithRenditions();
    for (const auto& c : cases) {
        QImage canvas = Canvas(32, 32, Qt::white);
        {
            QPainter painter(&canvas);
            painter.scale(c.scale, c.scale);
            CDC dc(&painter, false);
            EXPECT_TRUE(dc.BitBlt(0, 0, 4, 4, picture, 0, 0, SRCCOPY));
        }
        EXPECT_EQ(canvas.pixel(0, 0), qRgb(c.grey, c.grey, c.grey)) << c.name;
    }
    int factor = 0;
    EXPECT_EQ(CPicture(Canvas(4, 4, Qt::red)).Rendition(2.0, factor).width(), 4);
    EXPECT_EQ(factor, 1) << "a picture without renditions is its own";
}

TEST(Cdc, APictureAtAFractionalScaleLandsOnWholeDevicePixels) {
    // At 1.5 device pixels per unit a copy at x = 3 starts at 4.5: it must
    // start on a whole pixel and leave no half-covered pixel at its edges.
    const CPicture frame(Canvas(4, 4, Qt::black));
    QImage canvas = Canvas(20, 20, Qt::white);
    {
        QPainter painter(&canvas);
        painter.scale(1.5, 1.5);
        CDC dc(&painter, false);
        EXPECT_TRUE(dc.BitBlt(3, 3, 4, 4, frame, 0, 0, SRCCOPY));
    }
    int black = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const QRgb c = canvas.pixel(x, y);
            EXPECT_TRUE(c == qRgb(0, 0, 0) || c == qRgb(255, 255, 255)) << x << "," << y;
            black += c == qRgb(0, 0, 0);
        }
    EXPECT_EQ(black, 36) << "a 6x6 square of device pixels";
}

TEST(Cdc, PrintedPicturesAreNotJpegCompressed) {
    QImage photo(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            photo.setPixel(x, y, qRgb(x % 256, (x * y) % 256, y)); // would shrink as JPEG
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        CDC dc(&painter, true);
        EXPECT_TRUE(dc.BitBlt(0, 0, 300, 200, CPicture(photo), 0, 0, SRCCOPY));
    }
    EXPECT_TRUE(buffer.data().contains("/Subtype /Image"));
    EXPECT_FALSE(buffer.data().contains("/DCTDecode"));
}
