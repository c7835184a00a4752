#include "chart/geodata.h"

#include <QResource>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

namespace chart {

namespace {

constexpr char kMagic[] = "GPGEO2\n";
constexpr qsizetype kMagicSize = sizeof(kMagic) - 1;

class CReader {
public:
    CReader(const char* begin, const char* end)
        : m_p(reinterpret_cast<const unsigned char*>(begin)),
          m_end(reinterpret_cast<const unsigned char*>(end)) {}

    bool Varint(std::uint64_t* value) {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (m_p == m_end)
                return false;
            const unsigned char byte = *m_p++;
            v |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) {
                *value = v;
                return true;
            }
        }
        return false;
    }
    bool Signed(std::int64_t* value) {
        std::uint64_t v = 0;
        if (!Varint(&v))
            return false;
        *value = static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
        return true;
    }
    bool Double(double* value) {
        if (m_end - m_p < 8)
            return false;
        unsigned char bytes[8];
        std::memcpy(bytes, m_p, 8);
        if constexpr (std::endian::native == std::endian::big)
            std::reverse(bytes, bytes + 8);
        std::memcpy(value, bytes, 8);
        m_p += 8;
        return std::isfinite(*value);
    }
    bool Skip(std::uint64_t n) {
        if (n > static_cast<std::uint64_t>(m_end - m_p))
            return false;
        m_p += n;
        return true;
    }
    const unsigned char* Here() const { return m_p; }
    qsizetype Left() const { return m_end - m_p; }

private:
    const unsigned char* m_p;
    const unsigned char* m_end;
};

const char* ResourceName(GeoLayerKind kind, GeoDetail detail) {
    static const std::array<const char*, 3> land = {":/chart/land-110m.bin", ":/chart/land-50m.bin",
                                                    ":/chart/land-10m.bin"};
    static const std::array<const char*, 3> borders = {
        ":/chart/borders-110m.bin", ":/chart/borders-50m.bin", ":/chart/borders-10m.bin"};
    const auto index = static_cast<std::size_t>(detail);
    switch (kind) {
    case GeoLayerKind::Land:
        return land[index];
    case GeoLayerKind::CountryBorders:
        return borders[index];
    case GeoLayerKind::StateLines:
        return ":/chart/states-10m.bin";
    case GeoLayerKind::Lakes:
        return ":/chart/lakes.bin";
    }
    return nullptr;
}

} // namespace

const char* GeoDetailName(GeoDetail detail) {
    switch (detail) {
    case GeoDetail::Coarse:
        return "1:110m";
    case GeoDetail::Medium:
        return "1:50m";
    case GeoDetail::Fine:
        return "1:10m";
    }
    return "";
}

bool LoadGeoLayer(QByteArray bytes, bool closed, GeoLayer* layer) {
    *layer = GeoLayer();
    layer->closed = closed;
    if (bytes.size() < kMagicSize || std::memcmp(bytes.constData(), kMagic, kMagicSize) != 0)
        return false;
    const char* base = bytes.constData();
    CReader in(base + kMagicSize, base + bytes.size());
    std::uint64_t partCount = 0;
    if (!in.Double(&layer->stepX) || !in.Double(&layer->originX) || !in.Double(&layer->stepY) ||
        !in.Double(&layer->originY) || !in.Varint(&partCount))
        return false;
    // A part takes six bytes at least: no count can make us reserve more than the bytes hold.
    if (partCount > static_cast<std::uint64_t>(in.Left() / 6))
        return false;
    layer->parts.reserve(static_cast<std::size_t>(partCount));
    for (std::uint64_t i = 0; i < partCount; ++i) {
        std::uint64_t count = 0, width = 0, height = 0, size = 0;
        std::int64_t west = 0, south = 0;
        if (!in.Varint(&count) || !in.Signed(&west) || !in.Signed(&south) || !in.Varint(&width) ||
            !in.Varint(&height) || !in.Varint(&size))
            return false;
        // Every point takes two bytes at least.
        if (count < 2 || count > size / 2 || size > static_cast<std::uint64_t>(in.Left()) ||
            width > (1u << 30) || height > (1u << 30) || std::abs(west) > (1 << 30) ||
            std::abs(south) > (1 << 30))
            return false;
        GeoPart part;
        part.count = static_cast<int>(count);
        part.offset = reinterpret_cast<const char*>(in.Here()) - base;
        part.size = static_cast<qsizetype>(size);
        const double x0 = layer->originX + static_cast<double>(west) * layer->stepX;
        const double y0 = layer->originY + static_cast<double>(south) * layer->stepY;
        part.bounds = QRectF(x0, y0, static_cast<double>(width) * layer->stepX,
                             static_cast<double>(height) * layer->stepY);
        layer->parts.push_back(part);
        in.Skip(size);
    }
    if (in.Left() != 0)
        return false;
    layer->bytes = std::move(bytes);
    return true;
}

bool DecodeGeoPart(const GeoLayer& layer, const GeoPart& part, double minStep,
                   std::vector<QPointF>* points) {
    points->clear();
    if (part.offset < 0 || part.size < 0 || part.offset + part.size > layer.bytes.size())
        return false;
    const char* begin = layer.bytes.constData() + part.offset;
    CReader in(begin, begin + part.size);
    const double stepX = minStep / layer.stepX, stepY = minStep / layer.stepY;
    std::int64_t x = 0, y = 0, keptX = 0, keptY = 0;
    for (int i = 0; i < part.count; ++i) {
        std::int64_t dx = 0, dy = 0;
        if (!in.Signed(&dx) || !in.Signed(&dy))
            return false;
        x += dx;
        y += dy;
        if (i > 0 && i + 1 < part.count && std::abs(x - keptX) < stepX &&
            std::abs(y - keptY) < stepY)
            continue;
        keptX = x;
        keptY = y;
        points->emplace_back(layer.originX + static_cast<double>(x) * layer.stepX,
                             layer.originY + static_cast<double>(y) * layer.stepY);
    }
    return true;
}

const GeoLayer* CompiledGeoLayer(GeoLayerKind kind, GeoDetail detail) {
    if (kind == GeoLayerKind::StateLines || kind == GeoLayerKind::Lakes)
        detail = GeoDetail::Fine;
    static std::mutex mutex;
    static std::array<std::unique_ptr<GeoLayer>, 12> layers;
    static std::array<bool, 12> tried{};
    const std::size_t index = static_cast<std::size_t>(kind) * 3 + static_cast<std::size_t>(detail);
    const std::lock_guard lock(mutex);
    if (!tried[index]) {
        tried[index] = true;
        const QResource resource(QString::fromLatin1(ResourceName(kind, detail)));
        if (resource.isValid()) {
            // Stored uncompressed, the data lives in the program itself: no copy.
            QByteArray bytes =
                resource.compressionAlgorithm() == QResource::NoCompression
                    ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                              static_cast<qsizetype>(resource.size()))
                    : resource.uncompressedData();
            auto layer = std::make_unique<GeoLayer>();
            if (LoadGeoLayer(std::move(bytes),
                             kind == GeoLayerKind::Land || kind == GeoLayerKind::Lakes,
                             layer.get()))
                layers[index] = std::move(layer);
        }
    }
    return layers[index].get();
}

} // namespace chart
