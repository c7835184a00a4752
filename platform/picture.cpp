#include "platform/picture.h"

#include <QPainter>
#include <cmath>

namespace {

// The file of a rendition: "map.png" -> "map@2x.png".
QString RenditionPath(const QString& path, int factor) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QStringLiteral("@%1x").arg(factor);
    return dot < 0 ? path + suffix : path.left(dot) + suffix + path.mid(dot);
}

QImage Opaque(const QImage& image) {
    if (image.isNull())
        return QImage();
    // Raster operations need an opaque 32-bit source. A file named "@2x"
    // reads with a pixel ratio of 2, which would draw it at half its size:
    // here the factor is the copy's business.
    QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    opaque.setDevicePixelRatio(1.0);
    return opaque;
}

} // namespace

CPicture::CPicture(const QImage& image) {
    SetImage(image);
}

bool CPicture::Load(const QString& path) {
    QImage image;
    if (!image.load(path)) {
        Release();
        return false;
    }
    SetImage(image);
    m_path = path;
    return true;
}

void CPicture::SetImage(const QImage& image) {
    Release();
    m_image = Opaque(image);
}

void CPicture::SetRendition(int factor, const QImage& image) {
    if (factor < 2 || factor > kMaxFactor || m_image.isNull() ||
        image.size() != m_image.size() * factor)
        return;
    const auto f = static_cast<std::size_t>(factor);
    m_renditions[f] = Opaque(image);
    m_tried[f] = true;
    m_mergeMasks[f] = QImage();
    m_scaled = QImage();
}

void CPicture::Release() {
    m_image = QImage();
    m_path.clear();
    m_renditions = {};
    m_tried = {};
    m_mergeMasks = {};
    m_scaled = QImage();
}

const QImage* CPicture::Loaded(int factor) const {
    if (factor == 1)
        return m_image.isNull() ? nullptr : &m_image;
    const auto f = static_cast<std::size_t>(factor);
    if (!m_tried[f]) {
        m_tried[f] = true;
        QImage image;
        // A rendition of another size than its factor says is no rendition.
        if (!m_path.isEmpty() && image.load(RenditionPath(m_path, factor)) &&
            image.size() == m_image.size() * factor)
            m_renditions[f] = Opaque(image);
    }
    return m_renditions[f].isNull() ? nullptr : &m_renditions[f];
}

const QImage& CPicture::Rendition(double scale, int& factor) const {
    // A hair of tolerance: a scale computed as 2048/1024 may come out a
    // rounding error above 2.
    const QImage* best = &m_image;
    factor = 1;
    for (int f = 1; f <= kMaxFactor; ++f) {
        if (const QImage* image = Loaded(f)) {
            best = image;
            factor = f;
            if (f + 1e-9 >= scale)
                break;
        }
    }
    return *best;
}

const QImage& CPicture::ScaledFor(const QTransform& placement, QPoint& origin) const {
    if (m_scaled.isNull() || placement != m_scaledFor) {
        const QRectF footprint = placement.mapRect(QRectF(m_image.rect()));
        const QRect cover = footprint.toAlignedRect();
        int factor = 1;
        const QImage& source =
            Rendition(std::max(std::abs(placement.m11()), std::abs(placement.m22())), factor);
        const QTransform fromSource = QTransform::fromScale(1.0 / factor, 1.0 / factor) *
                                      placement *
                                      QTransform::fromTranslate(-cover.left(), -cover.top());
        // Pixels the picture does not reach stay transparent, so that a copy
        // of the result leaves them alone as a direct copy would; a picture
        // on whole device pixels reaches them all and is copied opaque, as
        // fast as memory moves.
        const bool whole = footprint == QRectF(cover);
        m_scaled = QImage(cover.size(),
                          whole ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        m_scaled.fill(Qt::transparent);
        QPainter painter(&m_scaled);
        // Renditions are only ever scaled down, where smoothing keeps thin
        // coasts and lines from breaking up; a picture copied pixel for pixel
        // is left exactly as it is.
        const bool exact = fromSource.type() <= QTransform::TxTranslate;
        painter.setRenderHint(QPainter::SmoothPixmapTransform, !exact && factor > 1);
        painter.setTransform(fromSource);
        painter.drawImage(QPointF(0, 0), source);
        painter.end();
        m_scaledFor = placement;
        m_scaledOrigin = cover.topLeft();
    }
    origin = m_scaledOrigin;
    return m_scaled;
}

const QImage& CPicture::MergeMask(int factor) const {
    int f = 1;
    const QImage& image = Rendition(factor, f);
    QImage& mask = m_mergeMasks[static_cast<std::size_t>(f)];
    if (mask.isNull() && !image.isNull()) {
        // (NOT source) OR destination leaves the destination alone where the
        // source is white and paints NOT source elsewhere.
        mask = QImage(image.size(), QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            auto* dst = reinterpret_cast<QRgb*>(mask.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb inverted = ~src[x] & 0x00FFFFFFu;
                dst[x] = inverted == 0 ? 0u : (0xFF000000u | inverted);
            }
        }
    }
    return mask;
}
