#pragma once

#include <QByteArray>
#include <string>

class QImage;

namespace chart {

// How a PNG is packed.
enum class PngPacking {
    // Written quickly: one cheap row filter and the fastest deflate level. Qt's
    // writer tries every filter on every row, which costs more than drawing a
    // chart; this keeps the files small for the flat colours of maps.
    fast,
    // Written once, read often (the pictures built into the program): rows
    // unfiltered and deflate's best level, which for a map is both smaller and
    // about twice as quick to read as what Qt's writer makes.
    small,
};

// Writes a picture as PNG (RGB, 8 bits a channel) through libpng. dpi goes
// into the file's pHYs chunk.
bool EncodePng(const QImage& image, double dpi, QByteArray* bytes, std::string* error,
               PngPacking packing = PngPacking::fast);

} // namespace chart
