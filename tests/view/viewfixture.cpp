#include "viewfixture.h"

#include "model/citytable.h"
#include "view/displayswitches.h"
#include "view/paintflags.h"

#include <QPainter>

TestTrack::TestTrack(const std::vector<Point>& points) {
    for (const Point& p : points) {
        CoordInfo record{};
        record.longitude = p.longitude;
        record.latitude = p.latitude;
        record.windSpeed = static_cast<std::int16_t>(p.windSpeed);
        m_records.push_back(record);
    }
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        m_records[i].head = &m_records.front();
        m_records[i].prev = i > 0 ? &m_records[i - 1] : nullptr;
        m_records[i].next = i + 1 < m_records.size() ? &m_records[i + 1] : nullptr;
    }
}

QRgb MapPixel(int x, int y) {
    // Dark enough that white symbol pixels and black grid lines stand out.
    return qRgb(x % 128, (y % 128), 64 + (x / 128 + 8 * (y / 128)) % 64);
}

QRgb FlagColour(int slot) {
    return qRgb(10 + slot * 20, 200, 30);
}

QPoint FrameMarker(int frame) {
    static const QPoint markers[] = {{20, 20}, {70, 20}, {70, 70}, {20, 70}};
    return markers[frame - 1];
}

TestView::TestView(QSize client) : CHeadlessView(client) {
    QImage map(1024, 768, QImage::Format_RGB32);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            map.setPixel(x, y, MapPixel(x, y));
    SetPicture(kMapSlot, CPicture(map));
    for (int frame = 1; frame <= 4; ++frame) {
        QImage image(90, 90, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 6));
        p.drawEllipse(QPoint(45, 45), 30, 30); // the ring; its centre stays white
        p.fillRect(QRect(FrameMarker(frame) - QPoint(4, 4), QSize(9, 9)), Qt::black);
        p.end();
        SetPicture(frame, CPicture(image));
    }
    for (int slot = kFlagNoSignal; slot <= kFlagTwoSquares; ++slot) {
        QImage image(99, 99, QImage::Format_RGB32);
        image.fill(FlagColour(slot));
        SetPicture(slot, CPicture(image));
    }
}

double TestView::CityDistance(double cityLat, double cityLon, double stormLat, double stormLon) {
    if (distanceOverride >= 0.0)
        return distanceOverride;
    return CSquallView::CityDistance(cityLat, cityLon, stormLat, stormLon);
}

void ViewTest::SetUp() {
    ResetPaintFlags();
    g_showGrid = 1;
    g_showLabelsAndCities = 1;
    g_drawPath = 1;
    g_currentRecord = nullptr;
    g_backupRecord = nullptr;
    g_cityCount = 0;
}

void ViewTest::TearDown() {
    g_currentRecord = nullptr;
    g_backupRecord = nullptr;
    g_cityCount = 0;
    ResetPaintFlags();
}
