#pragma once

#include <QByteArray>
#include <string>

class QImage;

namespace chart {

// Writes a picture as PNG quickly: one cheap row filter and the fastest deflate
// level, through libpng. Qt's writer tries every filter on every row, which
// costs more than drawing a chart; this keeps the files small for the flat
// colours of maps. dpi goes into the file's pHYs chunk.
bool EncodePng(const QImage& image, double dpi, QByteArray* bytes, std::string* error);

} // namespace chart
