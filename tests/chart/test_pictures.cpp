#include "chart/chart.h"
#include "chart/chartrender.h"
#include "chart/palette.h"
#include "chart/projection.h"
#include "tests/chart/chartfixture.h"
#include "tests/support/wellformedxml.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>

using namespace chart;

namespace {

ChartContent AndrewContent() {
    ChartContent content;
    content.tracks.push_back(FixtureTrack("andrew1992-whole.hurdat2"));
    content.source = "HURDAT2 best track, andrew1992-whole.hurdat2";
    return content;
}

QByteArray Render(const CChart& chart, ChartFormat format) {
    QByteArray bytes;
    std::string error;
    EXPECT_TRUE(RenderChart(chart, format, &bytes, &error)) << error;
    if (format == ChartFormat::Svg) {
        EXPECT_TRUE(IsWellFormedXml(bytes.toStdString()));
    }
    return bytes;
}

// Runs a poppler tool on a PDF and returns what it printed.
QString RunOnPdf(const QString& program, const QStringList& arguments, const QByteArray& pdf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("chart.pdf");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    QProcess process;
    process.start(program, arguments + QStringList{path} +
                               (program == "pdftotext" ? QStringList{"-"} : QStringList{}));
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(ChartPictures, LandAndSeaLieWhereTheWorldFileSays) {
    struct Case {
        const char* place;
        double longitude, latitude;
        bool land;
    };
    const Case cases[] = {
        {"central Florida", -81.6, 28.3, true}, {"Yucatan", -89.3, 19.6, true},
        {"Hispaniola", -71.3, 18.9, true},      {"Georgia", -83.5, 32.6, true},
        {"Gulf of Mexico", -91.5, 25.4, false}, {"Sargasso Sea", -58.3, 30.7, false},
        {"Caribbean Sea", -76.7, 14.6, false},  {"open Atlantic", -47.4, 22.3, false},
    };
    for (double scale : {1.0, 2.0}) {
        ChartContent content = AndrewContent();
        content.scale = scale;
        const CChart chart(content);
        const QImage image = QImage::fromData(Render(chart, ChartFormat::Png), "PNG");
        ASSERT_EQ(image.width(), 1200 * scale);
        ASSERT_EQ(image.height(), 900 * scale);
        const auto world = ParseWorldFile(chart.WorldFileText());
        for (const Case& c : cases) {
            const QPointF device =
                WorldFilePixel(world, Project(content.projection, c.longitude, c.latitude));
            const QColor pixel = image.pixelColor(qRound(device.x()), qRound(device.y()));
            EXPECT_EQ(pixel.name().toStdString(),
                      (c.land ? kLandColour : kSeaColour).name().toStdString())
                << c.place << " at scale " << scale;
        }
    }
}

TEST(ChartPictures, PdfIsVectorWithTheStormNameAsText) {
    const CChart chart(AndrewContent());
    EXPECT_EQ(chart.Title(), "Hurricane ANDREW 1992");
    const QByteArray pdf = Render(chart, ChartFormat::Pdf);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const QString images = RunOnPdf("pdfimages", {"-list"}, pdf);
    // The listing is two heading lines and one line per image.
    EXPECT_EQ(images.trimmed().split('\n').size(), 2) << images.toStdString();
    const QString text = RunOnPdf("pdftotext", {}, pdf);
    EXPECT_TRUE(text.contains("ANDREW")) << text.toStdString();
    EXPECT_TRUE(text.contains("Category 5")) << text.toStdString();
}

TEST(ChartPictures, SvgIsVectorWithTheStormNameAsText) {
    const CChart chart(AndrewContent());
    const QByteArray svg = Render(chart, ChartFormat::Svg);
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains(">Hurricane ANDREW 1992<")) << svg.left(2000).toStdString();
    EXPECT_FALSE(svg.contains("<image"));
}

TEST(ChartPictures, CirclesAndAreasAreFittedAndDrawn) {
    ChartContent content;
    ChartArea cone;
    cone.ring = {QPointF(-60, 20), QPointF(-50, 20), QPointF(-50, 30), QPointF(-60, 30)};
    cone.fill = QColor(255, 255, 255, 90);
    cone.legendLabel = "Cone";
    content.areas.push_back(cone);
    ChartCircle circle;
    circle.longitude = -80;
    circle.latitude = 25;
    circle.radiusMiles = 200;
    circle.legendLabel = "200 miles";
    content.circles.push_back(circle);
    const CChart chart(content);
    const GeoRegion& region = chart.Frame().Region();
    // 200 statute miles are 2.9 degrees of latitude.
    EXPECT_LE(region.west, -80 - 2.9 / std::cos(25 * 3.14159265 / 180));
    EXPECT_GE(region.east, -50);
    EXPECT_LE(region.south, 20);
    EXPECT_GE(region.north, 30);
    const QImage image = QImage::fromData(Render(chart, ChartFormat::Png), "PNG");
    const QPointF inside = chart.Frame().ToPixel(-55, 25);
    const QColor pixel = image.pixelColor(inside.toPoint());
    // Sea under a white veil: lighter than the sea, still blue.
    EXPECT_GT(pixel.lightness(), kSeaColour.lightness() + 20);
    EXPECT_GT(pixel.blue(), pixel.red());
}

// Names from a track file reach the SVG's title and description and its text,
// and the PDF's title: markup in them stays text, and what XML cannot hold at
// all is shown as "?".
TEST(ChartPictures, NamesOfAnyTextStayTextInTheSvgAndThePdf) {
    struct Case {
        const char* what;
        std::string name;
        std::string shown; // in the title, as an XML parser reads it back
    };
    const Case cases[] = {
        {"a script", "</desc><script>alert(1)</script><desc>",
         "</desc><script>alert(1)</script><desc>"},
        {"an ampersand", "A&B", "A&B"},
        {"quotes and a comment", "\"Q\" 'A' <!-- ]]>", "\"Q\" 'A' <!-- ]]>"},
        {"controls", "ESC\x1b[2J BEL\x07 NUL\x01", "ESC?[2J BEL? NUL?"},
        {"a tab", "TAB\tBED", "TAB\tBED"},
        {"noncharacters", "X\xEF\xBF\xBFY\xEF\xBF\xBEZ", "X?Y?Z"},
    };
    for (const Case& c : cases) {
        ChartContent content = AndrewContent();
        content.tracks[0].name = c.name;
        content.subtitle = "about " + c.name;
        const CChart chart(content);
        const QByteArray svg = Render(chart, ChartFormat::Svg);
        QXmlStreamReader reader(svg);
        QString title, desc;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            EXPECT_NE(reader.name(), QStringLiteral("script")) << c.what;
            if (reader.name() == QStringLiteral("title") && title.isEmpty())
                title = reader.readElementText();
            else if (reader.name() == QStringLiteral("desc") && desc.isEmpty())
                desc = reader.readElementText();
        }
        EXPECT_FALSE(reader.hasError()) << c.what << ": " << reader.errorString().toStdString();
        EXPECT_EQ(title.toStdString(), "Hurricane " + c.shown + " 1992") << c.what;
        EXPECT_EQ(desc.toStdString(), "about " + c.shown) << c.what;
    }
    // Qt writes the PDF's title as an escaped string: parentheses and
    // backslashes stay themselves.
    ChartContent content = AndrewContent();
    content.tracks[0].name = "A) (B\\ </Title>";
    const QString info = RunOnPdf("pdfinfo", {}, Render(CChart(content), ChartFormat::Pdf));
    EXPECT_TRUE(info.contains(" Hurricane A) (B\\ </Title> 1992\n")) << info.toStdString();
}
