#include "cli/command.h"
#include "model/citytable.h"
#include "model/coordinfo.h"
#include "model/stormfile.h"
#include "model/trackformat.h"
#include "platform/messagebox.h"
#include "platform/savefile.h"
#include "view/headlessview.h"
#include "view/paintflags.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <optional>
#include <string>

namespace {

const char* const kUsage =
    "Usage: galeplot-tool render STORM.glw -o OUT.png|OUT.pdf [--record N] [--size WxH]\n"
    "                            [--cities FILE]\n\n"
    "Draws the map of a storm as the window shows it: map, grid, cities, flag,\n"
    "symbol and path for record N (1-based; the last record by default, as\n"
    "after opening). A .png output is the window's picture, 1024x768 unless\n"
    "--size stretches it as Shrink & Grow does; a .pdf output is the printed\n"
    "page with its information panel. Cities come from \"citys.cty\" in the\n"
    "current directory unless --cities names another city file.\n\n"
    "Options:\n"
    "  -o, --output FILE  the picture (.png) or printed page (.pdf) to write\n"
    "  --record N         the record to show, counted from 1 (default: the last)\n"
    "  --size WxH         the size of the picture (default: 1024x768)\n"
    "  --cities FILE      the city file (default: citys.cty in the current folder)\n\n"
    "Exit status: 0 success, 1 bad input or failed drawing, 2 bad usage.\n";

struct RenderOptions {
    std::string storm;
    std::string output;
    std::optional<long> record;
    QSize size{1024, 768};
    std::optional<std::string> cities;
};

bool ParseSize(const std::string& text, QSize& size) {
    int w = 0;
    int h = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2)
        return false;
    // Beyond this the canvas alone would take gigabytes.
    if (w < 1 || h < 1 || w > 16384 || h > 16384)
        return false;
    size = QSize(w, h);
    return true;
}

// 0 when the arguments make sense; otherwise the exit status.
int ParseArguments(const std::vector<std::string>& args, RenderOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return -1;
        }
        if ((a == "-o" || a == "--output") && hasValue) {
            options.output = args[++i];
        } else if (a == "--record" && hasValue) {
            char* end = nullptr;
            const std::string& value = args[++i];
            const long n = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || n < 1) {
                std::fprintf(stderr, "render: --record wants a number from 1: '%s'\n",
                             value.c_str());
                return kExitUsage;
            }
            options.record = n;
        } else if (a == "--size" && hasValue) {
            if (!ParseSize(args[++i], options.size)) {
                std::fprintf(stderr, "render: --size wants WIDTHxHEIGHT, e.g. 1920x1080\n");
                return kExitUsage;
            }
        } else if (a == "--cities" && hasValue) {
            options.cities = args[++i];
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "render: unknown or incomplete option '%s'\n%s", a.c_str(),
                         kUsage);
            return kExitUsage;
        } else if (options.storm.empty()) {
            options.storm = a;
        } else {
            std::fprintf(stderr, "render: one storm file only\n%s", kUsage);
            return kExitUsage;
        }
    }
    if (options.storm.empty() || options.output.empty()) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    return 0;
}

// The page is made in memory and written atomically: a full disk must not
// leave half a PDF under the output's name.
bool MakePdf(CHeadlessView& view, QByteArray& bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("galeplot-tool"));
    writer.setResolution(1200);
    // A quarter inch all round, as a printer's printable area would leave.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    view.PrintPage(painter);
    return painter.end();
}

int RunRender(const std::vector<std::string>& args) {
    RenderOptions options;
    if (const int status = ParseArguments(args, options))
        return status < 0 ? kExitOk : status;
    const QString output = QString::fromStdString(options.output);
    const QString suffix = QFileInfo(output).suffix().toLower();
    if (suffix != "png" && suffix != "pdf") {
        std::fprintf(stderr, "render: the output must end in .png or .pdf\n");
        return kExitUsage;
    }

    // Best-track and advisory text are drawn as convert would write them.
    if (IsTextTrackFile(options.storm)) {
        CoordInfo* track = nullptr;
        std::string error;
        if (!LoadAnyTrack(options.storm, &track, &error)) {
            std::fprintf(stderr, "render: %s\n", error.c_str());
            return kExitBadInput;
        }
        AdoptTrack(track);
    } else if (const StormReadResult storm = ReadStormFile(options.storm);
               storm.status != StormReadStatus::ok) {
        std::fprintf(stderr, "render: %s: %s\n", options.storm.c_str(),
                     storm.status == StormReadStatus::cannotOpen     ? storm.error.c_str()
                     : storm.status == StormReadStatus::notStormFile ? "not a storm file"
                                                                     : "Unexpected file format.");
        return kExitBadInput;
    } else {
        AdoptTrack(storm.track);
    }

    // The tool draws without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "galeplot-tool";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    bool drawingFailed = false;
    SetMessageBoxHandler([&drawingFailed](const MessageBoxRequest& request) {
        std::fprintf(stderr, "render: %s\n%s\n", request.caption.toLocal8Bit().constData(),
                     request.text.toLocal8Bit().constData());
        drawingFailed = true;
        return IDOK;
    });

    CHeadlessView view(options.size);
    if (options.cities) {
        ResetCityTable();
        if (ReadCityFile(*options.cities) != 0) {
            std::fprintf(stderr, "render: %s: not a city file\n", options.cities->c_str());
            AdoptTrack(nullptr);
            return kExitBadInput;
        }
    }
    view.LoadPictures();
    view.SetTitle(QFileInfo(QString::fromStdString(options.storm)).fileName().toStdString());

    if (options.record) {
        CoordInfo* r = g_currentRecord ? g_currentRecord->head : nullptr;
        for (long n = 1; r && n < *options.record; ++n)
            r = r->next;
        if (!r) {
            std::fprintf(stderr, "render: the storm has no record %ld\n", *options.record);
            AdoptTrack(nullptr);
            return kExitBadInput;
        }
        g_currentRecord = r;
    }

    QByteArray bytes;
    bool written = false;
    if (suffix == "png") {
        view.Paint();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        written = view.Canvas().save(&buffer, "PNG");
    } else {
        written = MakePdf(view, bytes);
    }
    QString reason;
    if (written)
        written = SaveFileAtomically(output, bytes, &reason);
    AdoptTrack(nullptr);
    if (!written) {
        std::fprintf(stderr, "render: cannot write %s: %s\n", options.output.c_str(),
                     reason.isEmpty() ? "drawing failed" : reason.toLocal8Bit().constData());
        return kExitBadInput;
    }
    return drawingFailed ? kExitBadInput : kExitOk;
}

const CliCommandRegistrar reg{
    {"render", "draw a storm's map to PNG, or its printed page to PDF", &RunRender}};

} // namespace
