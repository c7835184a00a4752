#include "chart/chartrender.h"

#include "chart/chart.h"
#include "chart/pngwriter.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <cmath>

namespace chart {

namespace {

// Vector pages count 96 logical pixels to the inch, as a screen does.
constexpr int kVectorDpi = 96;

bool RenderPng(const CChart& chart, QByteArray* bytes, std::string* error) {
    const ChartContent& content = chart.Content();
    const QSize device(static_cast<int>(std::lround(content.width * content.scale)),
                       static_cast<int>(std::lround(content.height * content.scale)));
    QImage image(device, QImage::Format_RGB32);
    if (image.isNull()) {
        *error = "not enough memory for a picture of " + std::to_string(device.width()) + "x" +
                 std::to_string(device.height()) + " pixels";
        return false;
    }
    image.setDevicePixelRatio(content.scale);
    {
        QPainter painter(&image);
        chart.Paint(painter);
    }
    return EncodePng(image, 96.0 * content.scale, bytes, error);
}

bool RenderPdf(const CChart& chart, QByteArray* bytes, std::string* error) {
    const ChartContent& content = chart.Content();
    QBuffer buffer(bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("galeplot-tool"));
    writer.setTitle(QString::fromStdString(chart.Title()));
    writer.setResolution(kVectorDpi);
    const QSizeF points(content.width * 72.0 / kVectorDpi, content.height * 72.0 / kVectorDpi);
    writer.setPageLayout(
        QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
        *error = "cannot start the PDF page";
        return false;
    }
    chart.Paint(painter);
    if (!painter.end()) {
        *error = "cannot finish the PDF page";
        return false;
    }
    return true;
}

// What XML 1.0 cannot hold at all, even escaped (C0 controls but tab and line
// ends, U+FFFE, U+FFFF), becomes "?" everywhere in the document: QSvgGenerator
// escapes markup in drawn text but passes these through.
bool NotXml(const QByteArray& svg, qsizetype i) {
    const auto c = static_cast<unsigned char>(svg[i]);
    if (c < 0x20)
        return c != '\t' && c != '\n' && c != '\r';
    return c == 0xEF && i + 2 < svg.size() && static_cast<unsigned char>(svg[i + 1]) == 0xBF &&
           (static_cast<unsigned char>(svg[i + 2]) & 0xFE) == 0xBE;
}

QByteArray WithXmlCharactersOnly(const QByteArray& svg) {
    qsizetype i = 0;
    while (i < svg.size() && !NotXml(svg, i))
        ++i;
    if (i == svg.size())
        return svg; // the common case: nothing to replace, nothing copied
    QByteArray out = svg.left(i);
    out.reserve(svg.size());
    for (; i < svg.size(); ++i) {
        if (NotXml(svg, i)) {
            out += '?';
            if (static_cast<unsigned char>(svg[i]) == 0xEF)
                i += 2;
        } else {
            out += svg[i];
        }
    }
    return out;
}

// The text of an element of the SVG's header, which QSvgGenerator writes as given.
QString XmlText(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

bool RenderSvg(const CChart& chart, QByteArray* bytes, std::string* error) {
    const ChartContent& content = chart.Content();
    QBuffer buffer(bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(content.width, content.height));
    generator.setViewBox(QRect(0, 0, content.width, content.height));
    generator.setResolution(kVectorDpi);
    generator.setTitle(XmlText(chart.Title()));
    generator.setDescription(XmlText(chart.Subtitle()));
    QPainter painter;
    if (!painter.begin(&generator)) {
        *error = "cannot start the SVG picture";
        return false;
    }
    chart.Paint(painter);
    if (!painter.end()) {
        *error = "cannot finish the SVG picture";
        return false;
    }
    buffer.close();
    *bytes = WithXmlCharactersOnly(*bytes);
    return true;
}

} // namespace

std::optional<ChartFormat> ChartFormatForPath(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos)
        return std::nullopt;
    std::string suffix(path.substr(dot + 1));
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (suffix == "png")
        return ChartFormat::Png;
    if (suffix == "pdf")
        return ChartFormat::Pdf;
    if (suffix == "svg")
        return ChartFormat::Svg;
    return std::nullopt;
}

bool RenderChart(const CChart& chart, ChartFormat format, QByteArray* bytes, std::string* error) {
    bytes->clear();
    switch (format) {
    case ChartFormat::Png:
        return RenderPng(chart, bytes, error);
    case ChartFormat::Pdf:
        return RenderPdf(chart, bytes, error);
    case ChartFormat::Svg:
        return RenderSvg(chart, bytes, error);
    }
    return false;
}

} // namespace chart
