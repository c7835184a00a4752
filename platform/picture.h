#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QTransform>
#include <array>

// An off-screen bitmap that a device context can copy whole or in part. Its
// size is that of its plain rendition; a picture file may come with sharper
// renditions of two and three times the size ("name@2x.png", "name@3x.png"),
// which a copy to a denser device takes its pixels from.
class CPicture {
public:
    static constexpr int kMaxFactor = 3;

    CPicture() = default;
    explicit CPicture(const QImage& image);

    // Loads a picture file or resource (":/pictures/map.png"); false when it
    // cannot be read, which leaves the picture empty. The sharper renditions
    // are read only when a copy first needs them.
    bool Load(const QString& path);
    void SetImage(const QImage& image);
    // Gives the picture a rendition of factor times its size (2 or 3).
    void SetRendition(int factor, const QImage& image);
    void Release();

    bool IsNull() const { return m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    const QImage& Image() const { return m_image; }

    // The smallest rendition whose pixels are at least as dense as the scale
    // asks (device pixels per picture pixel), else the densest there is; the
    // factor says how many of its pixels make one picture pixel.
    const QImage& Rendition(double scale, int& factor) const;

    // The rendition as a merge-paint overlay for back ends without raster
    // operations: white where the picture is not white, transparent elsewhere.
    const QImage& MergeMask(int factor = 1) const;

    // The whole picture as a scale-and-shift transform puts it on a raster
    // device, and the device point of the result's top-left corner. Made
    // once per transform: every copy at that scale, whole or a patch, then
    // takes the very same pixels.
    const QImage& ScaledFor(const QTransform& placement, QPoint& origin) const;

private:
    const QImage* Loaded(int factor) const;

    QImage m_image;
    QString m_path;
    // Renditions 2 and 3, and whether a load from the file was tried.
    mutable std::array<QImage, kMaxFactor + 1> m_renditions;
    mutable std::array<bool, kMaxFactor + 1> m_tried{};
    mutable std::array<QImage, kMaxFactor + 1> m_mergeMasks;
    mutable QImage m_scaled;
    mutable QTransform m_scaledFor;
    mutable QPoint m_scaledOrigin;
};
