// Paint costs of the map view: a full paint, a navigation step, one
// animation step without its pause, a full paint stretched to 1920x1080, a
// full paint and a step on a 2560x1600 screen at ratio 2, and a printed page, with a 100-city table
// and a 200-record track.
#include "model/citytable.h"
#include "model/coordinfo.h"
#include "platform/cdc.h"
#include "platform/messagebox.h"
#include "view/displayswitches.h"
#include "view/headlessview.h"
#include "view/paintflags.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>
#include <deque>

namespace {

void EnsureApplication() {
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_view_paint";
        static char* argv[] = {name, nullptr};
        auto* a = new QApplication(argc, argv);
        SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
        return a;
    }();
    (void)app;
}

// A 200-record track looping over the map, and 100 cities spread over it.
struct Scene {
    std::deque<CoordInfo> records;

    Scene() {
        for (int i = 0; i < 200; ++i) {
            CoordInfo r{};
            r.longitude = 95.0 - 40.0 * (i / 199.0);
            r.latitude = 12.0 + 25.0 * (i / 199.0) + 3.0 * ((i % 20) / 20.0);
            r.windSpeed = static_cast<std::int16_t>(20 + (i * 7) % 140);
            r.stormType = 2;
            records.push_back(r);
        }
        for (std::size_t i = 0; i < records.size(); ++i) {
            records[i].head = &records.front();
            records[i].prev = i ? &records[i - 1] : nullptr;
            records[i].next = i + 1 < records.size() ? &records[i + 1] : nullptr;
        }
        g_currentRecord = &records[100];
        for (int i = 0; i < 100; ++i) {
            CityFields city;
            city.name = "City " + std::to_string(i);
            city.longitude = 100.0 - (i % 10) * 5.5;
            city.latitude = 12.0 + (i / 10) * 3.0;
            city.marker = i % 2;
            city.display = 1;
            g_cityLines[static_cast<std::size_t>(i)] = FormatCityLine(city);
        }
        g_cityCount = 100;
    }
    ~Scene() { g_currentRecord = nullptr; }
};

// The real pictures where they load; plain stand-ins for any still missing,
// so that every step does its copies.
void PreparePictures(CHeadlessView& view) {
    view.LoadPictures();
    for (int slot = 0; slot < kPictureCount; ++slot) {
        if (!view.Picture(slot).IsNull())
            continue;
        QImage image(slot == kMapSlot        ? QSize(1024, 768)
                     : slot <= kSymbolFrame4 ? QSize(90, 90)
                                             : QSize(99, 99),
                     QImage::Format_RGB32);
        image.fill(slot == kMapSlot        ? Qt::darkBlue
                   : slot <= kSymbolFrame4 ? Qt::black
                                           : Qt::darkGreen);
        view.SetPicture(slot, CPicture(image));
    }
}

// A full paint, and a step to the next record and back, of a client area
// of that size at that many device pixels a unit.
void BM_FullPaint(benchmark::State& state, QSize size, double ratio) {
    EnsureApplication();
    Scene scene;
    CHeadlessView view(size);
    view.SetDeviceRatio(ratio);
    PreparePictures(view);
    // The first paint reads the sharper renditions; the window does that once.
    view.Paint();
    for (auto _ : state) {
        view.Paint();
        benchmark::DoNotOptimize(view.Canvas().constBits());
    }
}

void BM_NavigationStep(benchmark::State& state, QSize size, double ratio) {
    EnsureApplication();
    Scene scene;
    CHeadlessView view(size);
    view.SetDeviceRatio(ratio);
    PreparePictures(view);
    view.Paint();
    bool forward = true;
    for (auto _ : state) {
        if (forward)
            view.OnMotionNext();
        else
            view.OnMotionPrev();
        forward = !forward;
        view.Paint();
        benchmark::DoNotOptimize(view.Canvas().constBits());
    }
}

// The map at its own size; stretched as Shrink & Grow does; and a HiDPI
// screen, a 2560x1600 window at two device pixels a unit (1280x800 units).
BENCHMARK_CAPTURE(BM_FullPaint, oneToOne, QSize(1024, 768), 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullPaint, stretched, QSize(1920, 1080), 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullPaint, atRatio2, QSize(1280, 800), 2.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NavigationStep, oneToOne, QSize(1024, 768), 1.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NavigationStep, atRatio2, QSize(1280, 800), 2.0)
    ->Unit(benchmark::kMillisecond);

void BM_AnimationStep(benchmark::State& state) {
    EnsureApplication();
    Scene scene;
    CHeadlessView view(QSize(1024, 768));
    PreparePictures(view);
    view.Paint();
    CDC dc(&view.Canvas(), false);
    view.OnPrepareDC(&dc);
    g_animateRequested = 1;
    CoordInfo* record = &scene.records.front();
    for (auto _ : state) {
        // One record of the pass: symbol (with erase and flag) and path.
        g_currentRecord = record;
        view.DrawStormSymbol(&dc);
        view.DrawPath(&dc);
        record = record->next ? record->next : record->head;
    }
    g_animateRequested = 0;
}
BENCHMARK(BM_AnimationStep)->Unit(benchmark::kMillisecond);

// The whole pass as the window runs it (its pauses left out); "step" is the
// time per record, in seconds.
void BM_AnimationPass(benchmark::State& state) {
    EnsureApplication();
    Scene scene;
    CHeadlessView view(QSize(1024, 768));
    PreparePictures(view);
    view.Paint();
    for (auto _ : state) {
        view.OnMotionAnimation();
        view.Paint();
        benchmark::DoNotOptimize(view.Canvas().constBits());
    }
    state.counters["step"] = benchmark::Counter(static_cast<double>(scene.records.size()),
                                                benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimationPass)->Unit(benchmark::kMillisecond);

void BM_PrintedPage(benchmark::State& state) {
    EnsureApplication();
    Scene scene;
    CHeadlessView view;
    PreparePictures(view);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        QPainter painter(&writer);
        view.PrintPage(painter);
        painter.end();
        benchmark::DoNotOptimize(buffer.data().size());
    }
}
BENCHMARK(BM_PrintedPage)->Unit(benchmark::kMillisecond);

} // namespace
// The two parts that tell where a paint's time goes.
namespace {
void BM_GridAndCities(benchmark::State& state) {
    EnsureApplication();
    Scene scene;
    CHeadlessView view(QSize(1024, 768));
    PreparePictures(view);
    CDC dc(&view.Canvas(), false);
    view.OnPrepareDC(&dc);
    for (auto _ : state)
        view.DrawGridAndCities(&dc);
}
BENCHMARK(BM_GridAndCities)->Unit(benchmark::kMillisecond);
void BM_GridLinesOnly(benchmark::State& state) {
    EnsureApplication();
    Scene scene;
    CHeadlessView view(QSize(1024, 768));
    CDC dc(&view.Canvas(), false);
    view.OnPrepareDC(&dc);
    g_showLabelsAndCities = 0;
    for (auto _ : state)
        view.DrawGridAndCities(&dc);
    g_showLabelsAndCities = 1;
}
BENCHMARK(BM_GridLinesOnly)->Unit(benchmark::kMillisecond);
void BM_MapOnly(benchmark::State& state) {
    EnsureApplication();
    CHeadlessView view(QSize(1024, 768));
    PreparePictures(view);
    CDC dc(&view.Canvas(), false);
    view.OnPrepareDC(&dc);
    for (auto _ : state)
        dc.StretchBlt(0, 0, 1024, 768, view.Picture(0), 0, 0, 1024, 768, SRCCOPY);
}
BENCHMARK(BM_MapOnly)->Unit(benchmark::kMillisecond);
} // namespace
