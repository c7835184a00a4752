#include "platform/picture.h"

#include <QPainter>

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
    return true;
}

void CPicture::SetImage(const QImage& image) {
    // Raster operations need an opaque 32-bit source.
    m_image = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    m_mergeMask = QImage();
    m_scaled = QImage();
}

void CPicture::Release() {
    m_image = QImage();
    m_mergeMask = QImage();
    m_scaled = QImage();
}

const QImage& CPicture::ScaledFor(const QTransform& placement, QPoint& origin) const {
    if (m_scaled.isNull() || placement != m_scaledFor) {
        const QRectF footprint = placement.mapRect(QRectF(m_image.rect()));
        const QRect cover = footprint.toAlignedRect();
        // Pixels the picture does not reach stay transparent, so that a copy
        // of the result leaves them alone as a direct copy would.
        m_scaled = QImage(cover.size(), QImage::Format_ARGB32_Premultiplied);
        m_scaled.fill(Qt::transparent);
        QPainter painter(&m_scaled);
        painter.setTransform(placement * QTransform::fromTranslate(-cover.left(), -cover.top()));
        painter.drawImage(QPointF(0, 0), m_image);
        painter.end();
        m_scaledFor = placement;
        m_scaledOrigin = cover.topLeft();
    }
    origin = m_scaledOrigin;
    return m_scaled;
}

const QImage& CPicture::MergeMask() const {
    if (m_mergeMask.isNull() && !m_image.isNull()) {
        // (NOT source) OR destination leaves the destination alone where the
        // source is white and paints NOT source elsewhere.
        m_mergeMask = QImage(m_image.size(), QImage::Format_ARGB32);
        for (int y = 0; y < m_image.height(); ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
            auto* dst = reinterpret_cast<QRgb*>(m_mergeMask.scanLine(y));
            for (int x = 0; x < m_image.width(); ++x) {
                const QRgb inverted = ~src[x] & 0x00FFFFFFu;
                dst[x] = inverted == 0 ? 0u : (0xFF000000u | inverted);
            }
        }
    }
    return m_mergeMask;
}
