// The window's File Open of a storm file of a million reports, from the
// command to the painted map: the document reads the file, the view paints
// the track. Run headless (offscreen), with the file dialog answered through
// its seam. Target: under 2.5 s.
#include "app/mainframe.h"
#include "app/squallapp.h"
#include "model/coordinfo.h"
#include "model/stormfile.h"
#include "model/stormutil.h"
#include "platform/filedialog.h"
#include "platform/frameworkids.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {

constexpr int kReports = 1000000;

// A storm of a million reports every six hours wandering over the map.
std::string MillionReportStorm() {
    CStormUtil util;
    CoordInfo* last = nullptr;
    for (int i = 0; i < kReports; ++i) {
        CoordInfo* r = util.AppendRecord(&last);
        r->longitude = 60.0 + (i % 400) * 0.1;
        r->latitude = 10.0 + (i % 300) * 0.1;
        r->windSpeed = static_cast<std::int16_t>(30 + i % 120);
        const int day = i / 4 % 28 + 1;
        const int month = i / 112 % 12 + 1;
        const std::string date = (month < 10 ? "0" : "") + std::to_string(month) + "/" +
                                 (day < 10 ? "0" : "") + std::to_string(day) + "/92";
        static const char* const kTimes[] = {"00:00", "06:00", "12:00", "18:00"};
        SetText(r->dateText, date);
        SetText(r->timeText, kTimes[i % 4]);
        last = r;
    }
    std::string bytes = WriteStormBytes(last);
    util.FreeList(&last);
    return bytes;
}

void Settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void BM_OpenMillionReportFile(benchmark::State& state) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("config"));
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    QDir::setCurrent(dir.path());
    const QString path = dir.filePath("million.glw");
    std::ofstream(path.toStdString(), std::ios::binary) << MillionReportStorm();
    SetMessageBoxHandler([](const MessageBoxRequest&) { return static_cast<int>(IDOK); });
    SetFileDialogHandler([&](const FileDialogRequest&) { return path; });
    CSquallApp app;
    if (!app.InitInstance()) {
        state.SkipWithError("the application did not start");
        return;
    }
    Settle();
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    for (auto _ : state) {
        frame->ExecuteCommand(ID_FILE_OPEN);
        Settle();
    }
    // The file was read whole, not refused.
    int reports = 0;
    for (const CoordInfo* r = g_currentRecord ? g_currentRecord->head : nullptr; r; r = r->next)
        ++reports;
    if (reports != kReports)
        state.SkipWithError("the file was not read");
    state.counters["reports"] = reports;
    app.ExitInstance();
    SetFileDialogHandler({});
    SetMessageBoxHandler({});
}
BENCHMARK(BM_OpenMillionReportFile)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
