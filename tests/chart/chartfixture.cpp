#include "tests/chart/chartfixture.h"

#include "chart/tracksource.h"
#include "tracks/hurdat2.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sstream>

std::vector<chart::ChartTrack> FixtureTracks(const std::string& fileName) {
    QFile file(QString::fromStdString(std::string(GALEPLOT_FIXTURES) + "/tracks/" + fileName));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName;
    const QByteArray bytes = file.readAll();
    BestTrackFile parsed;
    std::string error;
    EXPECT_TRUE(
        ParseHurdat2(std::string_view(bytes.constData(), bytes.size()), fileName, &parsed, &error))
        << error;
    std::vector<chart::ChartTrack> tracks;
    for (const BestTrackStorm& storm : parsed.storms)
        tracks.push_back(chart::TrackFromBestTrack(storm));
    return tracks;
}

chart::ChartTrack FixtureTrack(const std::string& fileName) {
    std::vector<chart::ChartTrack> tracks = FixtureTracks(fileName);
    return tracks.empty() ? chart::ChartTrack() : std::move(tracks.front());
}

std::array<double, 6> ParseWorldFile(const std::string& text) {
    std::array<double, 6> lines{};
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    for (double& v : lines)
        in >> v;
    EXPECT_TRUE(in) << text;
    return lines;
}

QPointF WorldFilePixel(const std::array<double, 6>& w, QPointF projected) {
    // No rotation: x = A * column + C, y = E * row + F.
    return {(projected.x() - w[4]) / w[0], (projected.y() - w[5]) / w[3]};
}
