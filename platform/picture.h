#pragma once

#include <QImage>
#include <QString>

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

private:
    QImage m_image;
    mutable QImage m_mergeMask;
};
