#include "chart/pngwriter.h"

#include <QImage>
#include <cmath>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace chart {

namespace {

struct CSink {
    QByteArray* bytes;
};

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<CSink*>(png_get_io_ptr(png));
    sink->bytes->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

void Flush(png_structp) {}

void Fail(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    png_longjmp(png, 1);
}

void Warn(png_structp, png_const_charp) {}

} // namespace

bool EncodePng(const QImage& source, double dpi, QByteArray* bytes, std::string* error,
               PngPacking packing) {
    bytes->clear();
    // Rows are turned into RGB one at a time: no second copy of the whole picture.
    const QImage image = source.format() == QImage::Format_RGB32 ||
                                 source.format() == QImage::Format_ARGB32 ||
                                 source.format() == QImage::Format_ARGB32_Premultiplied
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        *error = "not enough memory to encode the picture";
        return false;
    }
    // A map packs to about a tenth of its pixels' bytes: most pictures never grow the buffer.
    bytes->reserve(static_cast<qsizetype>(image.width()) * image.height() * 3 / 8 + 1024);
    std::vector<png_byte> row(static_cast<std::size_t>(image.width()) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, Fail, Warn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        *error = "not enough memory to encode the picture";
        return false;
    }
    CSink sink{bytes};
    // libpng reports errors by jumping back here; nothing below owns C++ objects.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        bytes->clear();
        return false;
    }
    png_set_write_fn(png, &sink, Append, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const auto perMetre = static_cast<png_uint_32>(std::lround(dpi / 0.0254));
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    if (packing == PngPacking::fast) {
        // "Sub" turns runs of one colour into runs of zeros, which deflate's
        // fastest level packs nearly as well as its slowest.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_set_compression_level(png, 1);
        png_set_compression_strategy(png, Z_RLE);
    } else {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, Z_BEST_COMPRESSION);
    }
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        png_byte* out = row.data();
        for (int x = 0; x < image.width(); ++x) {
            *out++ = static_cast<png_byte>(qRed(pixels[x]));
            *out++ = static_cast<png_byte>(qGreen(pixels[x]));
            *out++ = static_cast<png_byte>(qBlue(pixels[x]));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace chart
