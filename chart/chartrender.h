#pragma once

#include <QByteArray>
#include <optional>
#include <string>
#include <string_view>

namespace chart {

class CChart;

enum class ChartFormat { Png, Pdf, Svg };

// By the output's name: ".png", ".pdf", ".svg" in any case; none for others.
std::optional<ChartFormat> ChartFormatForPath(std::string_view path);

// Draws the chart into the bytes of a file of the format: a PNG at the content's
// scale; a PDF page or an SVG picture of the content's size in vectors, with its
// text as text. False with a reason when drawing fails. Needs a QGuiApplication.
bool RenderChart(const CChart& chart, ChartFormat format, QByteArray* bytes, std::string* error);

} // namespace chart
