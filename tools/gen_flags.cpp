// Draws the five 99x99 coastal warning panels, in the order of the wind-speed bands they
// stand for: no signal, small craft (1 red pennant; red light over white), gale (2 red
// pennants; white light over red), storm (1 square red flag with a black centre; two red
// lights) and hurricane (2 such flags; red, white and red lights). Each panel is dark green
// with the day mast on the left and the night mast on the right, captioned DAY and NIGHT.
// Plain colours only, drawn without smoothing, as on a 16-colour display.
//
// Renditions at two and three times the size are drawn by the same code on a scaled
// painter, for screens of denser pixels.
//
// usage: gen_flags OUTDIR   (writes flag1.png .. flag5.png, flag1@2x.png ..)

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSize = 99;

const QColor kPanel(0, 64, 0);
const QColor kMast(128, 128, 128);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

enum class DaySignal { Pennant, SquareFlag };

struct Panel {
    bool hasSignal;
    DaySignal day;
    int dayCount;
    std::vector<QColor> lights; // from the top of the night mast down
};

constexpr int kDayMastX = 22;
constexpr int kNightMastX = 72;
constexpr int kMastTop = 8;
constexpr int kMastBottom = 80;
constexpr int kMastWidth = 3;

void DrawMast(QPainter& p, int x) {
    p.fillRect(x, kMastTop, kMastWidth, kMastBottom - kMastTop, kMast);
    // A yard near the top, as on a signal mast.
    p.fillRect(x - 7, kMastTop + 4, 17, 2, kMast);
}

void DrawDaySignals(QPainter& p, const Panel& panel) {
    const int left = kDayMastX + kMastWidth;
    int top = kMastTop + 8;
    for (int i = 0; i < panel.dayCount; ++i) {
        if (panel.day == DaySignal::Pennant) {
            const QPolygon pennant(
                {QPoint(left, top), QPoint(left + 24, top + 7), QPoint(left, top + 14)});
            p.setPen(Qt::NoPen);
            p.setBrush(kRed);
            p.drawPolygon(pennant);
            top += 18;
        } else {
            p.fillRect(left, top, 18, 18, kRed);
            p.fillRect(left + 6, top + 6, 6, 6, kBlack);
            top += 22;
        }
    }
}

void DrawNightLights(QPainter& p, const Panel& panel) {
    const int centreX = kNightMastX + kMastWidth / 2;
    int centreY = kMastTop + 14;
    for (const QColor& colour : panel.lights) {
        p.setPen(QPen(kBlack, 1));
        p.setBrush(colour);
        p.drawEllipse(QPoint(centreX, centreY), 6, 6);
        centreY += 16;
    }
}

void DrawCaption(QPainter& p, int centreX, const QString& text) {
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(kWhite);
    p.drawText(QRect(centreX - 25, kMastBottom + 3, 50, 14), Qt::AlignCenter, text);
}

QImage DrawPanel(const Panel& panel, int scale) {
    QImage image(kSize * scale, kSize * scale, QImage::Format_RGB32);
    image.fill(kPanel);
    if (!panel.hasSignal)
        return image;
    QPainter p(&image);
    p.scale(scale, scale);
    DrawMast(p, kDayMastX);
    DrawMast(p, kNightMastX);
    DrawDaySignals(p, panel);
    DrawNightLights(p, panel);
    DrawCaption(p, kDayMastX + 1, QStringLiteral("DAY"));
    DrawCaption(p, kNightMastX + 1, QStringLiteral("NIGHT"));
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_flags OUTDIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const Panel panels[5] = {
        {false, DaySignal::Pennant, 0, {}},
        {true, DaySignal::Pennant, 1, {kRed, kWhite}},
        {true, DaySignal::Pennant, 2, {kWhite, kRed}},
        {true, DaySignal::SquareFlag, 1, {kRed, kRed}},
        {true, DaySignal::SquareFlag, 2, {kRed, kWhite, kRed}},
    };
    for (int scale = 1; scale <= 3; ++scale) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        for (int i = 0; i < 5; ++i) {
            const QString path = QStringLiteral("%1/flag%2%3.png").arg(dir).arg(i + 1).arg(suffix);
            if (!DrawPanel(panels[i], scale).save(path, "PNG")) {
                std::fprintf(stderr, "gen_flags: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
