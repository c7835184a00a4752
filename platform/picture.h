#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QTransform>

// An off-screen bitmap that a device context can copy whole or in part.
class CPicture {
public:
    CPicture() = default;
    explicit CPicture(const QImage& image);

    // Loads a picture file or resource (":/pictures/map.png"); false when it
    // cannot be read, which leaves the picture empty.
    bool Load(const QString& path);
    void SetImage(const QImage& image);
    void Release();

    bool IsNull() const { return m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    const QImage& Image() const { return m_image; }

    // The picture as a merge-paint overlay for back ends without raster
    // operations: white where the picture is not white, transparent elsewhere.
    const QImage& MergeMask() const;

    // The whole picture as a scale-and-shift transform puts it on a raster
    // device, and the device point of the result's top-left corner. Made
    // once per transform: every copy at that scale, whole or a patch, then
    // takes the very same pixels.
    const QImage& ScaledFor(const QTransform& placement, QPoint& origin) const;

private:
    QImage m_image;
    mutable QImage m_mergeMask;
    mutable QImage m_scaled;
    mutable QTransform m_scaledFor;
    mutable QPoint m_scaledOrigin;
};
