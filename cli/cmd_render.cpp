#include "chart/pngwriter.h"
#include "cli/cityargs.h"
#include "cli/command.h"
#include "cli/drawncommands.h"
#include "cli/output.h"
#include "cli/trackread.h"
#include "io/atomicfile.h"
#include "model/citytable.h"
#include "model/coordinfo.h"
#include "model/stormfile.h"
#include "model/trackformat.h"
#include "platform/messagebox.h"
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
#include <utility>

namespace {

const char* const kUsage =
    "Usage: galeplot-tool render STORM.glw -o OUT.png|OUT.pdf [--record N] [--size WxH]\n"
    "                            [--scale S] [--cities FILE] [--format png|pdf]\n\n"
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
    "  --scale S          device pixels per unit of the size, as on a screen of\n"
    "                     that scale factor (default: 1; --size 1024x768 --scale 2\n"
    "                     makes a 2048x1536 picture)\n"
    "  --cities FILE      the city file (default: citys.cty in the current folder)\n"
    "  --format png|pdf   the kind of output when the name does not say it\n"
    "                     (-o - writes to standard output, a PNG unless "
    "told)\n\n" GALEPLOT_STRICT_USAGE "\n"
    "Exit status: 0 success, 1 bad input or failed drawing, 2 bad usage.\n";

struct RenderOptions {
    std::string storm;
    std::string output;
    std::optional<long> record;
    QSize size{1024, 768};
    double scale = 1.0;
    std::optional<std::string> cities;
    std::string format; // "png" or "pdf"
};

// Beyond this the canvas alone would take gigabytes.
constexpr int kMaxSide = 16384;

bool ParseSize(const std::string& text, QSize& size) {
    int w = 0;
    int h = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2)
        return false;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
        return false;
    size = QSize(w, h);
    return true;
}

// 0 when the arguments make sense; otherwise the exit status.
int ReadArguments(const CliArgs& args, RenderOptions& options) {
    if (args.Positionals().size() > 1)
        return args.UsageError("one storm file only");
    if (args.Positionals().empty())
        return args.UsageError("give the storm file to draw");
    options.storm = args.Positionals()[0];
    options.output = args.Value("output");
    if (options.output.empty())
        return args.UsageError("give the picture to write with -o OUT.png or -o OUT.pdf");
    if (args.Has("record")) {
        char* end = nullptr;
        const std::string value = args.Value("record");
        const long n = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || n < 1)
            return args.UsageError("--record wants a number from 1: '" + value + "'");
        options.record = n;
    }
    if (args.Has("size") && !ParseSize(args.Value("size"), options.size))
        return args.UsageError("--size wants WIDTHxHEIGHT from 1x1 to " + std::to_string(kMaxSide) +
                               "x" + std::to_string(kMaxSide) + ", e.g. 1920x1080");
    if (args.Has("scale")) {
        const std::string value = args.Value("scale");
        char* end = nullptr;
        const double scale = std::strtod(value.c_str(), &end);
        // The picture in device pixels keeps to the bound of --size.
        if (value.empty() || *end != '\0' || !(scale >= 0.25 && scale <= 8.0) ||
            options.size.width() * scale > kMaxSide || options.size.height() * scale > kMaxSide)
            return args.UsageError("--scale wants a factor from 0.25 to 8 that keeps the "
                                   "picture within 16384x16384: '" +
                                   value + "'");
        options.scale = scale;
    }
    if (args.Has("cities"))
        options.cities = args.Value("cities");
    // Standard output has no suffix to tell the kind: --format does, PNG unless told.
    options.format = args.Value("format");
    if (options.format.empty())
        options.format = IsStdStream(options.output)
                             ? "png"
                             : QFileInfo(QString::fromStdString(options.output))
                                   .suffix()
                                   .toLower()
                                   .toStdString();
    if (options.format != "png" && options.format != "pdf")
        return args.UsageError(args.Has("format") ? "--format wants png or pdf"
                                                  : "the output must end in .png or .pdf");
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

int RunRender(const CliArgs& args) {
    RenderOptions options;
    if (const int status = ReadArguments(args, options))
        return status;

    // Opened once: standard input or a pipe cannot be read again.
    TrackInput source;
    std::string error;
    if (!OpenInput(options.storm, &source, &error))
        return args.InputError(error);
    const TrackFormat format = source.format;
    if (FindBestTrackFormat(format) != nullptr ||
        (format == TrackFormat::Advisory && !source.bytes.empty())) {
        // Best-track and advisory text are drawn as convert would write them.
        CoordInfo* track = nullptr;
        const CTrackReadLog log(args);
        if (!LoadInputTrack(source, StormChoice{}, &track, &error, nullptr, log.Options()))
            return args.InputError(error);
        log.Summarize();
        AdoptTrack(TrackPtr(track));
    } else if (StormReadResult storm = ReadStormBytes(source.bytes);
               storm.status != StormReadStatus::ok) {
        return args.InputError(options.storm + ": " +
                               (storm.status == StormReadStatus::notStormFile
                                    ? "not a storm file"
                                    : "Unexpected file format."));
    } else {
        AdoptTrack(std::move(storm.track));
    }

    // The tool draws without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "galeplot-tool";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    bool drawingFailed = false;
    SetMessageBoxHandler([&drawingFailed](const MessageBoxRequest& request) {
        std::fprintf(stderr, "galeplot-tool render: %s\n%s\n",
                     Harmless(request.caption.toLocal8Bit().toStdString()).c_str(),
                     Harmless(request.text.toLocal8Bit().toStdString()).c_str());
        drawingFailed = true;
        return IDOK;
    });

    CHeadlessView view(options.size);
    view.SetDeviceRatio(options.scale);
    if (options.cities) {
        if (const int status = LoadCityArgument(args, *options.cities); status != kExitOk) {
            AdoptTrack(nullptr);
            return status;
        }
    }
    view.LoadPictures();
    view.SetTitle(QFileInfo(QString::fromStdString(options.storm)).fileName().toStdString());

    if (options.record) {
        CoordInfo* r = g_currentRecord ? g_currentRecord->head : nullptr;
        for (long n = 1; r && n < *options.record; ++n)
            r = r->next;
        if (!r) {
            AdoptTrack(nullptr);
            return args.InputError("the storm has no record " + std::to_string(*options.record));
        }
        g_currentRecord = r;
    }

    QByteArray bytes;
    bool written = false;
    if (options.format == "png") {
        view.Paint();
        // Qt's own PNG writer took half of the command's time.
        std::string ignored;
        const QImage& canvas = view.Canvas();
        written = chart::EncodePng(canvas, 96 * canvas.devicePixelRatio(), &bytes, &ignored);
    } else {
        written = MakePdf(view, bytes);
    }
    // The model's writer, as for every output of the tool: a regular file is
    // replaced whole, a device or FIFO written in place, "-" is stdout, and a
    // failure names the system's reason.
    std::string reason;
    if (written)
        written = WriteOutput(options.output, std::string_view(bytes.constData(), bytes.size()),
                              &reason) == 0;
    AdoptTrack(nullptr);
    if (!written)
        return args.InputError(reason.empty()
                                   ? "cannot write " + options.output + ": drawing failed"
                                   : "cannot write " + reason);
    return drawingFailed ? kExitBadInput : kExitOk;
}

const CliCommandRegistrar reg{{"render",
                               kRenderSummary,
                               kUsage,
                               {{"o,output", "FILE"},
                                {"record", "N"},
                                {"size", "WxH"},
                                {"scale", "S"},
                                {"cities", "FILE", false, true},
                                {"format", "png|pdf"},
                                {"strict", ""}},
                               &RunRender}};

} // namespace
