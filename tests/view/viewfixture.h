#pragma once

#include "model/coordinfo.h"
#include "view/headlessview.h"

#include <QImage>
#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A track built in the test, linked as the model links it.
class TestTrack {
public:
    struct Point {
        double longitude;
        double latitude;
        int windSpeed = 50;
    };
    explicit TestTrack(const std::vector<Point>& points);
    CoordInfo* At(std::size_t i) { return &m_records[i]; }
    std::size_t Size() const { return m_records.size(); }

private:
    std::deque<CoordInfo> m_records;
};

// The headless view with plain stand-in pictures whose pixels the tests
// know: a map whose every pixel is distinct, black-ring symbol frames with a
// marker dot in a different corner per frame, and one solid colour per flag.
class TestView : public CHeadlessView {
public:
    explicit TestView(QSize client = QSize(1024, 768));
    double distanceOverride = -1.0;
    using CSquallView::LatitudeToY;
    using CSquallView::LongitudeToX;
    using CSquallView::m_pictureSize;

protected:
    double CityDistance(double cityLat, double cityLon, double stormLat, double stormLon) override;
};

QRgb MapPixel(int x, int y);
QRgb FlagColour(int slot);
// Centre of frame k's marker dot relative to the frame's top-left corner.
QPoint FrameMarker(int frame);

// Every test starts from the program's start-up state.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
