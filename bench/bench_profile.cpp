// What reading a big profile costs: a 50 MB galeplot.ini (another program's
// settings pasted into it) read, looked up, changed and saved.
#include "platform/profile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

long PeakResidentKilobytes() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Written in pieces, so that the file's size never was in memory here.
QString WriteBigProfile(qsizetype size) {
    const QString path = QDir::tempPath() + "/bench_profile_" +
                         QString::number(QCoreApplication::applicationPid()) + ".ini";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return path;
    qsizetype written = file.write("[Other]\n");
    for (int i = 0; written < size;) {
        QByteArray piece;
        for (int line = 0; line < 10000; ++line, ++i)
            piece += "Key" + QByteArray::number(i) + "=value\n";
        written += file.write(piece);
    }
    file.write("[Recent File List]\nFile1=/storms/a.glw\n");
    return path;
}

// Runs first, in a program of its own, so that the peak is the profile's.
void BM_BigProfileLoadEditSave(benchmark::State& state) {
    const qsizetype size = qsizetype{50} << 20;
    const QString path = WriteBigProfile(size);
    long before = 0, peak = 0;
    for (auto _ : state) {
        before = PeakResidentKilobytes();
        CProfile profile(path);
        profile.Load();
        benchmark::DoNotOptimize(profile.GetString("Recent File List", "File1"));
        profile.WriteString("Recent File List", "File2", "/storms/b.glw");
        profile.RemoveKey("Recent File List", "File2");
        profile.Save();
        peak = PeakResidentKilobytes();
    }
    QFile::remove(path);
    state.counters["file_MB"] = static_cast<double>(size) / (1 << 20);
    state.counters["peak_growth_MB"] = static_cast<double>(peak - before) / 1024.0;
}
BENCHMARK(BM_BigProfileLoadEditSave)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
