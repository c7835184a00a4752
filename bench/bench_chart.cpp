// The chart engine of `galeplot-tool plot`: Andrew 1992 drawn on its fitted
// map and written as a 1200x900 PNG, a season of 30 storms (which must take
// under twice one storm), and the steps inside (decoding the compiled-in
// coastline, painting, encoding). The whole process against GMT and cartopy is
// measured by bench/plot-peers.
#include "chart/chart.h"
#include "chart/chartrender.h"
#include "chart/geodata.h"
#include "chart/pngwriter.h"
#include "tracks/hurdat2.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <string>

namespace {

BestTrackFile ReadFixture(const char* name) {
    QFile file(QStringLiteral(GALEPLOT_FIXTURES "/tracks/") + QString::fromLatin1(name));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    BestTrackFile parsed;
    std::string error;
    ParseHurdat2(std::string_view(bytes.constData(), bytes.size()), name, &parsed, &error);
    return parsed;
}

chart::ChartContent OneStorm() {
    chart::ChartContent content;
    content.storms.push_back({ReadFixture("andrew1992-whole.hurdat2").storms.at(0), {}});
    content.source = "HURDAT2 andrew1992-whole.hurdat2";
    return content;
}

// Thirty storms of one season over the basin: the three whole storms of the
// fixtures, each ten times, moved about as a busy season's tracks would lie.
chart::ChartContent Season() {
    chart::ChartContent content;
    const char* files[] = {"andrew1992-whole.hurdat2", "hugo1989.hurdat2", "katrina2005.hurdat2"};
    for (int i = 0; i < 30; ++i) {
        BestTrackStorm track = ReadFixture(files[i % 3]).storms.at(0);
        for (BestTrackFix& fix : track.fixes) {
            fix.longitude += (i % 5) * 3.0 - 6.0;
            fix.latitude += (i / 5) * 1.5 - 4.0;
        }
        track.name += std::to_string(i);
        content.storms.push_back({std::move(track), {}});
    }
    content.season = 2005;
    content.nameTracks = true;
    return content;
}

// Every point of the finest coastline, as a world map at 1:10m would need.
void BM_DecodeCoastline(benchmark::State& state) {
    QFile file(":/chart/land-10m.bin");
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    std::vector<QPointF> points;
    for (auto _ : state) {
        chart::GeoLayer layer;
        chart::LoadGeoLayer(bytes, true, &layer);
        for (const chart::GeoPart& part : layer.parts)
            chart::DecodeGeoPart(layer, part, 0, &points);
        benchmark::DoNotOptimize(points.data());
    }
}
BENCHMARK(BM_DecodeCoastline)->Unit(benchmark::kMillisecond);

void Paint(benchmark::State& state, const chart::ChartContent& content) {
    for (auto _ : state) {
        const chart::CChart chart(content);
        QImage image(content.width, content.height, QImage::Format_RGB32);
        QPainter painter(&image);
        chart.Paint(painter);
    }
}

void BM_PaintOneStorm(benchmark::State& state) {
    Paint(state, OneStorm());
}
BENCHMARK(BM_PaintOneStorm)->Unit(benchmark::kMillisecond);

void BM_PaintSeason(benchmark::State& state) {
    Paint(state, Season());
}
BENCHMARK(BM_PaintSeason)->Unit(benchmark::kMillisecond);

void Write(benchmark::State& state, const chart::ChartContent& content, chart::ChartFormat format) {
    for (auto _ : state) {
        const chart::CChart chart(content);
        QByteArray bytes;
        std::string error;
        benchmark::DoNotOptimize(chart::RenderChart(chart, format, &bytes, &error));
        state.counters["bytes"] = bytes.size();
    }
}

void BM_EncodePng(benchmark::State& state) {
    const chart::CChart chart(OneStorm());
    QImage image(1200, 900, QImage::Format_RGB32);
    QPainter painter(&image);
    chart.Paint(painter);
    painter.end();
    for (auto _ : state) {
        QByteArray bytes;
        std::string error;
        benchmark::DoNotOptimize(chart::EncodePng(image, 96, &bytes, &error));
    }
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

void BM_PngOneStorm(benchmark::State& state) {
    Write(state, OneStorm(), chart::ChartFormat::Png);
}
BENCHMARK(BM_PngOneStorm)->Unit(benchmark::kMillisecond);

void BM_PngSeason(benchmark::State& state) {
    Write(state, Season(), chart::ChartFormat::Png);
}
BENCHMARK(BM_PngSeason)->Unit(benchmark::kMillisecond);

void BM_PdfOneStorm(benchmark::State& state) {
    Write(state, OneStorm(), chart::ChartFormat::Pdf);
}
BENCHMARK(BM_PdfOneStorm)->Unit(benchmark::kMillisecond);

void BM_SvgOneStorm(benchmark::State& state) {
    Write(state, OneStorm(), chart::ChartFormat::Svg);
}
BENCHMARK(BM_SvgOneStorm)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
