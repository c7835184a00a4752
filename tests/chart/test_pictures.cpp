#include "chart/chart.h"
#include "chart/chartrender.h"
#include "chart/palette.h"
#include "chart/projection.h"
#include "tests/chart/chartfixture.h"
#include "tests/support/wellformedxml.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>

using namespace chart;

namespace {

ChartContent AndrewContent() {
    ChartContent content;
    content.storms.push_back(FixtureTrack("andrew1992-whole.hurdat2"));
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
        content.storms[0].storm.name = c.name;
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
    content.storms[0].storm.name = "A) (B\\ </Title>";
    const QString info = RunOnPdf("pdfinfo", {}, Render(CChart(content), ChartFormat::Pdf));
    EXPECT_TRUE(info.contains(" Hurricane A) (B\\ </Title> 1992\n")) << info.toStdString();
}

namespace {

struct PlaceOnMap {
    const char* place;
    const char* region; // as --region takes it
    Projection projection;
    double longitude, latitude;
    bool land;
};

QColor PixelAt(const CChart& chart, const QImage& image, double longitude, double latitude) {
    const auto world = ParseWorldFile(chart.WorldFileText());
    const QPointF projected =
        Project(chart.Content().projection,
                NearestLongitude(longitude, chart.Frame().CentreLongitude()), latitude);
    const QPointF device = WorldFilePixel(world, projected);
    return image.pixelColor(qRound(device.x()), qRound(device.y()));
}

} // namespace

TEST(ChartPictures, LandCrossing180FillsOnlyItselfAndLakesAreWater) {
    const PlaceOnMap cases[] = {
        // A season map that reaches 72 N: Chukotka and Wrangel Island cross 180 degrees.
        {"Denmark Strait", "-110/10/5/72", Projection::Mercator, -30, 67, false},
        {"Greenland Sea", "-110/10/5/72", Projection::Mercator, -20, 71, false},
        {"Greenland", "-110/10/5/72", Projection::Mercator, -40, 70, true},
        {"Hudson Bay", "-110/10/5/72", Projection::Mercator, -85, 59, false},
        {"Chukotka", "160/-160/50/75", Projection::Mercator, 175, 66, true},
        {"Alaska", "160/-160/50/75", Projection::Mercator, -155, 65, true},
        {"Bering Sea", "160/-160/50/75", Projection::Mercator, -175, 58, false},
        // Fiji crosses 180 too; Tahiti's open ocean lies on its latitude.
        {"South Pacific", "-180/180/-80/80", Projection::Mercator, -150, -17, false},
        {"South Pacific, plate carree", "-180/180/-80/80", Projection::PlateCarree, -150, -17,
         false},
        {"Antarctica", "-180/180/-80/80", Projection::PlateCarree, 60, -78, true},
        {"Lake Michigan", "-95/-75/38/50", Projection::Mercator, -87, 44, false},
        {"Lake Superior", "-95/-75/38/50", Projection::Mercator, -87.5, 47.5, false},
        {"Lake Okeechobee", "-84/-78/24/30", Projection::Mercator, -80.85, 26.95, false},
        {"Wisconsin", "-95/-75/38/50", Projection::Mercator, -89.5, 44.5, true},
    };
    for (const PlaceOnMap& c : cases) {
        ChartContent content;
        GeoRegion region;
        std::string error;
        ASSERT_TRUE(ParseGeoRegion(c.region, &region, &error)) << error;
        content.region = region;
        content.projection = c.projection;
        const CChart chart(content);
        const QImage image = QImage::fromData(Render(chart, ChartFormat::Png), "PNG");
        // Some places lie on a graticule line, which tints either colour a little.
        const QColor pixel = PixelAt(chart, image, c.longitude, c.latitude);
        EXPECT_EQ(pixel.green() > pixel.blue(), c.land)
            << c.place << " " << pixel.name().toStdString();
    }
}

TEST(ChartPictures, WorldMapShowsEveryPlaceOnce) {
    for (Projection projection : {Projection::Mercator, Projection::PlateCarree}) {
        ChartContent content;
        content.projection = projection;
        content.region = GeoRegion{-180, 180, -80, 80};
        const CChart chart(content);
        const CMapFrame& frame = chart.Frame();
        EXPECT_NEAR(frame.Region().Width(), 360, 1e-6);
        const QRectF earth = frame.EarthRect();
        EXPECT_TRUE(frame.MapRect().contains(earth));
        // Anchorage lies inside the earth's part of the map, and a turn away lies outside it.
        const QPointF anchorage = frame.ToPixel(-149.9, 61.2);
        EXPECT_TRUE(earth.contains(anchorage));
        const double turn =
            frame.ToPixelUnwrapped(180, 0).x() - frame.ToPixelUnwrapped(-180, 0).x();
        EXPECT_NEAR(turn, earth.width(), 1e-6);
        EXPECT_FALSE(earth.contains(anchorage + QPointF(turn, 0)));
        EXPECT_FALSE(earth.contains(anchorage - QPointF(turn, 0)));
        const QImage image = QImage::fromData(Render(chart, ChartFormat::Png), "PNG");
        if (earth.left() > frame.MapRect().left() + 2) {
            const QPointF side(earth.left() / 2, earth.center().y());
            EXPECT_EQ(image.pixelColor(side.toPoint()), kPaper) << ProjectionName(projection);
        }
        // The world file still describes the whole picture.
        const auto world = ParseWorldFile(chart.WorldFileText());
        const QPointF device = WorldFilePixel(world, Project(projection, -149.9, 61.2));
        EXPECT_NEAR(device.x() + 0.5, anchorage.x(), 1e-6);
        EXPECT_NEAR(device.y() + 0.5, anchorage.y(), 1e-6);
    }
}

TEST(ChartPictures, CircleAroundAPoleIsDrawnAllRound) {
    for (double pole : {90.0, -90.0}) {
        ChartContent content;
        ChartCircle circle;
        circle.latitude = pole;
        circle.longitude = 0;
        circle.radiusMiles = 2000 / 1.609344;
        circle.fill = QColor(255, 255, 255, 90);
        content.circles.push_back(circle);
        const CChart chart(content);
        EXPECT_NEAR(chart.Frame().Region().Width(), 360, 1e-6);
        // The same map without the veil of the circle.
        content.circles.front().fill = Qt::transparent;
        content.circles.front().outline = Qt::transparent;
        const CChart bare(content);
        const QImage image = QImage::fromData(Render(chart, ChartFormat::Png), "PNG");
        const QImage bareImage = QImage::fromData(Render(bare, ChartFormat::Png), "PNG");
        // 1,300 km from the pole, on every side of it, and 2,700 km away.
        for (double longitude : {-170.0, -120.0, -45.0, 15.0, 75.0, 150.0}) {
            const double latitude = pole > 0 ? 78.3 : -78.3;
            EXPECT_GT(PixelAt(chart, image, longitude, latitude).lightness(),
                      PixelAt(bare, bareImage, longitude, latitude).lightness() + 15)
                << pole << " " << longitude;
            const double outside = pole > 0 ? 65.7 : -65.7;
            EXPECT_EQ(PixelAt(chart, image, longitude, outside),
                      PixelAt(bare, bareImage, longitude, outside))
                << pole << " " << longitude;
        }
    }
}

TEST(ChartPictures, VectorFilesHoldTheCoastAtThePagesResolution) {
    // GMT's PDF of the same map (coast -Dl with borders, the track drawn) is 56 KB;
    // the coastline written at full detail made ours 466 KB and its SVG 916 KB.
    ChartContent content = AndrewContent();
    content.region = GeoRegion{-100, -30, 5, 45};
    const CChart chart(content);
    const QByteArray pdf = Render(chart, ChartFormat::Pdf);
    const QByteArray svg = Render(chart, ChartFormat::Svg);
    EXPECT_LT(pdf.size(), 84 * 1024);
    EXPECT_LT(svg.size(), 250 * 1024);
    // Still the coast of the full data: Florida's keys and the small Antilles are there.
    EXPECT_EQ(chart.Detail(), GeoDetail::Fine);
}

namespace {

ChartContent Season2005() {
    ChartContent content;
    content.storms = FixtureTracks("season2005.hurdat2");
    content.season = 2005;
    content.nameTracks = true;
    return content;
}

// The boxes of the storm names in an SVG of the chart.
std::vector<QRectF> NameBoxes(const QByteArray& svg) {
    static const QRegularExpression box(
        R"re(<g fill="#ffffff" fill-opacity="0.843137" stroke="none"[^>]*>\s*<rect x="([^"]+)" )re"
        R"re(y="([^"]+)" width="([^"]+)" height="([^"]+)")re");
    std::vector<QRectF> boxes;
    for (auto it = box.globalMatch(QString::fromUtf8(svg)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        boxes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble(),
                           m.captured(3).toDouble(), m.captured(4).toDouble());
    }
    return boxes;
}

} // namespace

TEST(ChartLabels, NoTwoNamesOfA2005SeasonMapOverlap) {
    const CChart chart(Season2005());
    EXPECT_EQ(chart.Title(), "2005 Atlantic hurricane season");
    EXPECT_EQ(chart.Subtitle().rfind("28 storms (31 cyclones), 15 hurricanes, 7 major", 0), 0u)
        << chart.Subtitle();
    const QByteArray svg = Render(chart, ChartFormat::Svg);
    const std::vector<QRectF> boxes = NameBoxes(svg);
    // Every storm named, or the legend counts the names left out.
    const QRegularExpression leftOut(R"(>(\d+) names? left out for room<)");
    const QRegularExpressionMatch counted = leftOut.match(QString::fromUtf8(svg));
    const int missing = counted.hasMatch() ? counted.captured(1).toInt() : 0;
    EXPECT_EQ(static_cast<int>(boxes.size()) + missing, 31);
    EXPECT_GE(boxes.size(), 25u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(chart.Frame().MapRect().contains(boxes[i])) << i;
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " and " << j << " overlap";
    }
    for (const char* name : {"HARVEY", "NATE", "FRANKLIN", "KATRINA", "WILMA"})
        EXPECT_TRUE(svg.contains(QByteArray(">") + name + "<")) << name;
}

TEST(ChartLabels, NearMapKeepsThePlaceClearAndNamesTheNearestStormWithItsYear) {
    ChartContent content = Season2005();
    content.season = 0;
    content.storms.push_back(FixtureTrack("andrew1992-whole.hurdat2"));
    ChartCircle circle;
    circle.latitude = 25.8;
    circle.longitude = -80.2;
    circle.radiusMiles = 300;
    circle.label = "Miami";
    content.circles.push_back(circle);
    content.region = GeoRegion{-100, -60, 10, 40};
    const CChart chart(content);
    const QByteArray svg = Render(chart, ChartFormat::Svg);
    // Andrew passed right over Miami: of all the storms it must be named.
    EXPECT_TRUE(svg.contains(">ANDREW 1992<"));
    EXPECT_TRUE(svg.contains(">KATRINA 2005<"));
    const QPointF centre = chart.Frame().ToPixel(circle.longitude, circle.latitude);
    const QPointF edge = chart.Frame().ToPixel(circle.longitude, circle.latitude + 300 / 69.05);
    const double radius = centre.y() - edge.y();
    const std::vector<QRectF> boxes = NameBoxes(svg);
    ASSERT_FALSE(boxes.empty());
    for (const QRectF& box : boxes) {
        EXPECT_FALSE(box.contains(centre));
        // Wholly inside the circle or wholly outside it: never across its line.
        double nearest = 1e9, farthest = 0;
        for (const QPointF& corner :
             {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            farthest =
                std::max(farthest, std::hypot(corner.x() - centre.x(), corner.y() - centre.y()));
        const QPointF closest(std::clamp(centre.x(), box.left(), box.right()),
                              std::clamp(centre.y(), box.top(), box.bottom()));
        nearest = std::hypot(closest.x() - centre.x(), closest.y() - centre.y());
        EXPECT_TRUE(farthest < radius - 2 || nearest > radius + 2)
            << box.x() << "," << box.y() << " radius " << radius;
    }
}

TEST(ChartPictures, ALongListOfSourcesIsCutShortBeforeTheMapsCredit) {
    ChartContent content = AndrewContent();
    for (int i = 0; i < 12; ++i)
        content.source += ", season" + std::to_string(2000 + i) + ".hurdat2";
    const QString svg = QString::fromUtf8(Render(CChart(content), ChartFormat::Svg));
    EXPECT_TRUE(svg.contains("Map: Natural Earth"));
    EXPECT_FALSE(svg.contains("season2011.hurdat2")) << "the list runs under the credit";
    EXPECT_TRUE(svg.contains(QStringLiteral("\u2026. Times UTC.")));
    // A short one is shown whole.
    EXPECT_TRUE(QString::fromUtf8(Render(CChart(AndrewContent()), ChartFormat::Svg))
                    .contains("andrew1992-whole.hurdat2. Times UTC."));
}
