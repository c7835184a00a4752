#include "cli/stormpicture.h"

#include "chart/pngwriter.h"
#include "cli/cityargs.h"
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
#include <utility>

namespace {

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

} // namespace

int RenderStormPicture(const CliArgs& args, const RenderOptions& options) {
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
