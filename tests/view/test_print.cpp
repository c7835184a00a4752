#include "model/citytable.h"
#include "platform/cdc.h"
#include "view/paintflags.h"
#include "viewfixture.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A printer-kind device context that notes every text and picture copy.
class RecordingDC : public CDC {
public:
    explicit RecordingDC(QPainter* painter) : CDC(painter, true) {}
    struct Text {
        int x;
        int y;
        std::string text;
        COLORREF colour;
    };
    struct Copy {
        int x, y, w, h;
        int sourceWidth;
        unsigned rop;
    };
    std::vector<Text> texts;
    std::vector<Copy> copies;
    std::vector<std::pair<QPoint, QPoint>> lines;

    bool TextOut(int x, int y, std::string_view text) override {
        texts.push_back({x, y, std::string(text), GetTextColor()});
        return CDC::TextOut(x, y, text);
    }
    bool StretchBlt(int x, int y, int w, int h, const CPicture& source, int sx, int sy, int sw,
                    int sh, unsigned rop) override {
        copies.push_back({x, y, w, h, source.Width(), rop});
        return CDC::StretchBlt(x, y, w, h, source, sx, sy, sw, sh, rop);
    }
    QPoint MoveTo(int x, int y) override {
        m_from = QPoint(x, y);
        return CDC::MoveTo(x, y);
    }
    bool LineTo(int x, int y) override {
        lines.emplace_back(m_from, QPoint(x, y));
        m_from = QPoint(x, y);
        return CDC::LineTo(x, y);
    }

private:
    QPoint m_from;
};

class Print : public ViewTest {
protected:
    void PrintInto(TestView& view, RecordingDC*& dc) {
        m_page = QImage(900, 1100, QImage::Format_RGB32);
        m_page.setDotsPerMeterX(3937); // 100 dpi: one unit per pixel
        m_page.setDotsPerMeterY(3937);
        m_page.fill(Qt::white);
        m_painter = std::make_unique<QPainter>(&m_page);
        m_dc = std::make_unique<RecordingDC>(m_painter.get());
        dc = m_dc.get();
        view.OnPrepareDC(dc);
        view.OnDraw(dc);
    }
    QImage m_page;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<RecordingDC> m_dc;
};

CoordInfo SampleRecord() {
    CoordInfo r{};
    r.longitude = 80.2;
    r.latitude = 25.8;
    r.stormType = 2;
    r.windSpeed = 120;
    r.pressure = 950.0;
    r.travelSpeed = 12;
    r.direction = 16;
    SetText(r.dateText, "08/24/92");
    SetText(r.timeText, "05:30");
    r.isPM = 1;
    return r;
}

} // namespace

TEST_F(Print, PanelLinesAtX27AndTheirYValues) {
    CoordInfo record = SampleRecord();
    record.head = &record;
    g_currentRecord = &record;
    TestView view;
    view.SetTitle("andrew.glw");
    RecordingDC* dc = nullptr;
    PrintInto(view, dc);
    EXPECT_EQ(g_printing, 1);
    std::vector<RecordingDC::Text> panel;
    for (const auto& t : dc->texts)
        if (t.x == 27 && t.y <= -704)
            panel.push_back(t);
    const std::vector<int> ys = {-704, -731, -757, -784, -810, -837, -863, -890, -916, -943};
    const std::vector<std::string> expected = {"Storm Name : andrew.glw", "Storm Type : Hurricane",
                                               "Latitude: 25.80",         "Longitude: 80.20",
                                               "Wind Speed: 120",         "Pressure: 950.00 MB",
                                               "Speed Of Travel: 12",     "Direction: NNW",
                                               "Date: 08/24/92",          "Time: 05:30 P.M."};
    ASSERT_EQ(panel.size(), 10u);
    for (std::size_t k = 0; k < 10; ++k) {
        EXPECT_EQ(panel[k].y, ys[k]) << k;
        EXPECT_EQ(panel[k].text, expected[k]);
        EXPECT_EQ(panel[k].colour, RGB(0, 0, 0)) << "the device's own colour";
    }
}

TEST_F(Print, MapSymbolAndFlagTakeThePaperPlacements) {
    CoordInfo record = SampleRecord();
    record.head = &record;
    g_currentRecord = &record;
    TestView view;
    RecordingDC* dc = nullptr;
    PrintInto(view, dc);
    ASSERT_GE(dc->copies.size(), 3u);
    const auto& map = dc->copies[0];
    EXPECT_EQ(std::tie(map.x, map.y, map.w, map.h, map.rop),
              std::make_tuple(0, 0, 819, -614, unsigned{SRCCOPY}));
    const auto& flag = dc->copies[1];
    EXPECT_EQ(std::tie(flag.x, flag.y, flag.w, flag.h), std::make_tuple(44, -46, 79, -79));
    const auto& symbol = dc->copies[2];
    EXPECT_EQ(std::tie(symbol.x, symbol.y, symbol.w, symbol.h, symbol.rop),
              std::make_tuple(342 - 36, -333 + 36, 72, -72, unsigned{MERGEPAINT}));
    EXPECT_EQ(g_lastSymbolRecord, nullptr) << "nothing is erased on paper";
    // The printed map and flag land on the page, the right way up.
    EXPECT_EQ(m_page.pixel(400, 300), MapPixel(500, 375));
    EXPECT_EQ(m_page.pixel(50, 50), FlagColour(kFlagTwoSquares));
}

TEST_F(Print, DegreeNumbersOrangeCitiesYellowAtPaperOffsets) {
    CoordInfo record = SampleRecord();
    record.head = &record;
    g_currentRecord = &record;
    g_cityLines[0] = "Miami                    80.20     25.80     1         1";
    g_cityCount = 1;
    TestView view;
    view.distanceOverride = 0.0; // near, yet yellow on paper
    RecordingDC* dc = nullptr;
    PrintInto(view, dc);
    bool sawMiami = false;
    bool sawDegrees = false;
    for (const auto& t : dc->texts) {
        if (t.text == "O Miami") {
            sawMiami = true;
            EXPECT_EQ(t.x, view.LongitudeToX(80.20) - 4);
            EXPECT_EQ(t.y, view.LatitudeToY(25.80) + 8);
            EXPECT_EQ(t.colour, RGB(255, 255, 10));
        }
        if (t.text == "105") {
            sawDegrees = true;
            EXPECT_EQ(t.colour, RGB(255, 100, 10));
        }
    }
    EXPECT_TRUE(sawMiami);
    EXPECT_TRUE(sawDegrees);
}

TEST_F(Print, PathIsWhiteOnPaper) {
    TestTrack track({{90.0, 27.0}, {80.0, 27.0}});
    g_currentRecord = track.At(1);
    TestView view;
    RecordingDC* dc = nullptr;
    PrintInto(view, dc);
    ASSERT_FALSE(dc->lines.empty());
    const auto& path = dc->lines.back();
    EXPECT_EQ(path.first, QPoint(view.LongitudeToX(90.0), view.LatitudeToY(27.0)));
    EXPECT_EQ(path.second, QPoint(view.LongitudeToX(80.0), view.LatitudeToY(27.0)));
    const QPoint mid((path.first.x() + path.second.x()) / 2, -(path.first.y()));
    EXPECT_EQ(m_page.pixel(mid.x() + 10, mid.y()), qRgb(255, 255, 255));
}

TEST_F(Print, EmptyTrackPrintsTheMapButNoPanel) {
    TestView view;
    RecordingDC* dc = nullptr;
    PrintInto(view, dc);
    for (const auto& t : dc->texts)
        EXPECT_GT(t.y, -700) << t.text;
    ASSERT_EQ(dc->copies.size(), 1u);
}

TEST_F(Print, PdfKeepsTextAsText) {
    CoordInfo record = SampleRecord();
    record.head = &record;
    g_currentRecord = &record;
    TestView view;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        QPainter painter(&writer);
        view.PrintPage(painter);
    }
    const QByteArray pdf = buffer.data();
    EXPECT_TRUE(pdf.contains("/Font")) << "text is set in fonts, not drawn as pixels";
    EXPECT_TRUE(pdf.contains("/ToUnicode")) << "and can be searched and copied";
    // Map, flag and symbol are the only pictures.
    EXPECT_LE(pdf.count("/Subtype /Image"), 4);
}

TEST_F(Print, PageHoldsNoJpegAndTheMapsColoursComeOutExact) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    CoordInfo record = SampleRecord();
    record.head = &record;
    g_currentRecord = &record;
    CHeadlessView view;
    view.LoadPictures();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("page.pdf");
    QRect paper;
    {
        QPdfWriter writer(pdf);
        writer.setResolution(600);
        paper = writer.pageLayout().paintRectPixels(100);
        QPainter painter(&writer);
        view.PrintPage(painter);
    }
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("/Subtype /Image"));
    EXPECT_FALSE(bytes.contains("/DCTDecode")) << "a picture is JPEG-compressed";

    ASSERT_EQ(QProcess::execute("pdftoppm",
                                {"-r", "100", "-png", "-singlefile", pdf, dir.filePath("page")}),
              0);
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    const QImage map = view.Picture(kMapSlot).Image();
    // Away from the grid lines: open sea off Bermuda and the plains of Texas.
    const struct {
        const char* name;
        double lonWest;
        double latNorth;
        QRgb colour;
    } probes[] = {{"sea", 62.5, 27.5, qRgb(0, 0, 128)}, {"land", 97.5, 32.5, qRgb(0, 128, 0)}};
    g_printing = 0;
    for (const auto& p : probes) {
        const int x = view.LongitudeToX(p.lonWest);
        const int y = view.LatitudeToY(p.latNorth);
        ASSERT_EQ(map.pixel(x, y), p.colour) << p.name << " on the map picture";
        // 0.01 inch per unit at 100 dpi: one pixel per unit, at 0.8 scale.
        const QPoint onPage =
            paper.topLeft() + QPoint(static_cast<int>(x * 0.8), static_cast<int>(y * 0.8));
        EXPECT_EQ(page.pixel(onPage) & 0xffffff, p.colour & 0xffffff) << p.name << " on paper";
    }
}
