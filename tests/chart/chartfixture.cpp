#include "tests/chart/chartfixture.h"

#include "tracks/hurdat2.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sstream>

std::vector<chart::ChartStorm> FixtureTracks(const std::string& fileName) {
    QFile file(QString::fromStdString(std::string(GALEPLOT_FIXTURES) + "/tracks/" + fileName));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName;
    const QByteArray bytes = file.readAll();
    BestTrackFile parsed;
    std::string error;
    EXPECT_TRUE(
        ParseHurdat2(std::string_view(bytes.constData(), bytes.size()), fileName, &parsed, &error))
        << error;
    std::vector<chart::ChartStorm> storms;
    for (BestTrackStorm& storm : parsed.storms)
        storms.push_back({std::move(storm), {}});
    return storms;
}

chart::ChartStorm FixtureTrack(const std::string& fileName) {
    std::vector<chart::ChartStorm> storms = FixtureTracks(fileName);
    return storms.empty() ? chart::ChartStorm() : std::move(storms.front());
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
