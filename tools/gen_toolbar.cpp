// Draws the toolbar strip res/pictures/toolbar.png: twenty 16x15 button
// images side by side in the button order of the toolbar table, in the
// sixteen colours of the standard palette, blank beyond them up to 607 pixels.
// Usage: gen_toolbar OUTPUT.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kW = 16;
constexpr int kH = 15;
constexpr int kStripWidth = 607;

// The sixteen colours.
const QColor kBlack(0, 0, 0), kMaroon(128, 0, 0), kGreen(0, 128, 0), kOlive(128, 128, 0),
    kNavy(0, 0, 128), kPurple(128, 0, 128), kTeal(0, 128, 128), kGray(128, 128, 128),
    kSilver(192, 192, 192), kRed(255, 0, 0), kLime(0, 255, 0), kYellow(255, 255, 0),
    kBlue(0, 0, 255), kFuchsia(255, 0, 255), kAqua(0, 255, 255), kWhite(255, 255, 255);

using Draw = std::function<void(QPainter&)>;

void Pixel(QPainter& p, int x, int y, const QColor& c) {
    p.fillRect(x, y, 1, 1, c);
}

void Page(QPainter& p) {
    p.setPen(kBlack);
    p.setBrush(kWhite);
    p.drawPolygon(QPolygon({{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}}));
    p.drawPolyline(QPolygon({{10, 1}, {10, 4}, {13, 4}}));
}

void Triangle(QPainter& p, bool left, int x0) {
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    if (left)
        p.drawPolygon(QPolygon({{x0 + 6, 2}, {x0 + 6, 12}, {x0 + 1, 7}}));
    else
        p.drawPolygon(QPolygon({{x0, 2}, {x0, 12}, {x0 + 5, 7}}));
}

void QuestionMark(QPainter& p, int x, int y, const QColor& c) {
    // A bold "?" drawn pixel by pixel so it stays sharp at this size.
    static const char* rows[] = {".###.", "##.##", "...##", "..##.",
                                 ".##..", ".##..", ".....", ".##.."};
    for (int r = 0; r < 8; ++r)
        for (int col = 0; col < 5; ++col)
            if (rows[r][col] == '#')
                Pixel(p, x + col, y + r, c);
}

const std::vector<Draw> kImages = {
    // New: a blank page with its corner folded.
    [](QPainter& p) { Page(p); },
    // Open: a folder opening, with an arrow coming out.
    [](QPainter& p) {
        p.setPen(kBlack);
        p.setBrush(kOlive);
        p.drawPolygon(QPolygon({{1, 4}, {5, 4}, {6, 5}, {11, 5}, {11, 13}, {1, 13}}));
        p.setBrush(kYellow);
        p.drawPolygon(QPolygon({{3, 8}, {15, 8}, {12, 13}, {1, 13}}));
        p.setPen(kBlack);
        p.drawLine(9, 1, 12, 1);
        p.drawLine(13, 2, 14, 3);
        Pixel(p, 14, 4, kBlack);
        p.drawLine(13, 4, 15, 4);
        Pixel(p, 14, 5, kBlack);
    },
    // Save: a diskette with its label and shutter.
    [](QPainter& p) {
        p.setPen(kBlack);
        p.setBrush(kNavy);
        p.drawPolygon(QPolygon({{1, 1}, {14, 1}, {14, 14}, {2, 14}, {1, 13}}));
        p.fillRect(4, 2, 8, 6, kWhite);
        p.setPen(kGray);
        p.drawLine(5, 4, 10, 4);
        p.drawLine(5, 6, 10, 6);
        p.fillRect(4, 10, 8, 4, kSilver);
        p.fillRect(9, 11, 2, 3, kNavy);
    },
    // Storm Information: the hurricane symbol, an eye with two curved arms.
    [](QPainter& p) {
        static const char* rows[] = {"......#####.....", "....##..........", "...#............",
                                     "..#....###......", "..#...#####.....", ".#...##...##....",
                                     ".#...#.....#....", ".##..#..#..#..#.", "....#.....#...#.",
                                     "....##...##...#.", ".....#####...#..", "......###....#..",
                                     "............#...", "..........##....", ".....#####......"};
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 16; ++x)
                if (rows[y][x] == '#')
                    Pixel(p, x, y, kRed);
        Pixel(p, 8, 7, kBlack);
    },
    // City Information: buildings.
    [](QPainter& p) {
        p.setPen(kBlack);
        p.setBrush(kGray);
        p.drawRect(1, 6, 4, 8);
        p.setBrush(kSilver);
        p.drawRect(5, 2, 5, 12);
        p.setBrush(kTeal);
        p.drawRect(10, 5, 4, 9);
        for (int y = 4; y < 13; y += 2) {
            Pixel(p, 7, y, kYellow);
            Pixel(p, 8, y, kYellow);
        }
        for (int y = 8; y < 13; y += 2) {
            Pixel(p, 3, y, kYellow);
            Pixel(p, 12, y - 1, kYellow);
        }
    },
    // Check List: a bulleted list.
    [](QPainter& p) {
        p.fillRect(1, 1, 14, 13, kWhite);
        p.setPen(kBlack);
        p.setBrush(Qt::NoBrush);
        p.drawRect(1, 1, 13, 13);
        for (int i = 0; i < 3; ++i) {
            const int y = 3 + i * 4;
            p.fillRect(3, y, 2, 2, i < 2 ? kRed : kGray);
            p.setPen(kBlack);
            p.drawLine(6, y + 1, 12, y + 1);
        }
    },
    // First Coordinate: a bar and a left triangle.
    [](QPainter& p) {
        p.fillRect(3, 2, 2, 11, kNavy);
        Triangle(p, true, 5);
    },
    // Prev Coordinate.
    [](QPainter& p) { Triangle(p, true, 4); },
    // Next Coordinate.
    [](QPainter& p) { Triangle(p, false, 6); },
    // Last Coordinate: a right triangle and a bar.
    [](QPainter& p) {
        Triangle(p, false, 5);
        p.fillRect(11, 2, 2, 11, kNavy);
    },
    // Animation: a strip of film.
    [](QPainter& p) {
        p.fillRect(0, 2, 16, 11, kBlack);
        for (int x = 1; x < 16; x += 3) {
            Pixel(p, x, 3, kWhite);
            Pixel(p, x, 11, kWhite);
        }
        p.fillRect(2, 5, 5, 5, kAqua);
        p.fillRect(9, 5, 5, 5, kAqua);
        Pixel(p, 4, 7, kRed);
        Pixel(p, 12, 7, kRed);
    },
    // Grid: lines of latitude and longitude.
    [](QPainter& p) {
        p.fillRect(1, 1, 14, 13, kGreen);
        p.setPen(kWhite);
        for (int x = 1; x <= 15; x += 4)
            p.drawLine(x, 1, x, 13);
        for (int y = 1; y <= 14; y += 4)
            p.drawLine(1, y, 13, y);
    },
    // Labels & Cities: a dotted frame.
    [](QPainter& p) {
        for (int x = 1; x <= 14; x += 2) {
            Pixel(p, x, 2, kBlack);
            Pixel(p, x, 12, kBlack);
        }
        for (int y = 2; y <= 12; y += 2) {
            Pixel(p, 1, y, kBlack);
            Pixel(p, 14, y, kBlack);
        }
        p.fillRect(5, 6, 3, 3, kRed);
        p.setPen(kBlack);
        p.drawLine(9, 7, 12, 7);
    },
    // Shrink & Grow: a four-way arrow.
    [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kNavy);
        p.drawRect(7, 3, 2, 9);
        p.drawRect(3, 6, 10, 2);
        p.drawPolygon(QPolygon({{8, 0}, {11, 3}, {4, 3}}));
        p.drawPolygon(QPolygon({{8, 14}, {4, 11}, {11, 11}}));
        p.drawPolygon(QPolygon({{0, 7}, {3, 3}, {3, 11}}));
        p.drawPolygon(QPolygon({{15, 7}, {12, 3}, {12, 11}}));
    },
    // Draw Path: a curved line through two reports.
    [](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        QPainterPath path;
        path.moveTo(1, 13);
        path.cubicTo(4, 2, 10, 14, 14, 2);
        p.setPen(QPen(kRed, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.fillRect(1, 12, 2, 2, kBlack);
        p.fillRect(13, 1, 2, 2, kBlack);
    },
    // Rotate Storm: circling arrows.
    [](QPainter& p) {
        p.setPen(QPen(kNavy, 2));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRect(2, 2, 11, 11), 20 * 16, 140 * 16);
        p.drawArc(QRect(2, 2, 11, 11), 200 * 16, 140 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(kNavy);
        p.drawPolygon(QPolygon({{12, 1}, {15, 6}, {10, 6}}));
        p.drawPolygon(QPolygon({{3, 14}, {0, 9}, {5, 9}}));
    },
    // Print Preview: a page under a magnifier.
    [](QPainter& p) {
        Page(p);
        p.setPen(kGray);
        p.drawLine(5, 6, 9, 6);
        p.drawLine(5, 8, 9, 8);
        p.setPen(QPen(kBlack, 1));
        p.setBrush(kAqua);
        p.drawEllipse(QRect(6, 6, 6, 6));
        p.setPen(QPen(kMaroon, 2));
        p.drawLine(12, 12, 14, 14);
    },
    // Print: a printer with its page.
    [](QPainter& p) {
        p.setPen(kBlack);
        p.setBrush(kWhite);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(kSilver);
        p.drawRect(1, 6, 13, 5);
        p.setBrush(kGray);
        p.drawRect(3, 11, 9, 2);
        Pixel(p, 12, 8, kLime);
    },
    // About: a question mark.
    [](QPainter& p) {
        p.setPen(kBlack);
        p.setBrush(kYellow);
        p.drawEllipse(QRect(1, 0, 13, 13));
        QuestionMark(p, 5, 3, kNavy);
    },
    // Context help: an arrow with a question mark.
    [](QPainter& p) {
        p.setPen(kBlack);
        p.setBrush(kWhite);
        p.drawPolygon(QPolygon({{1, 1}, {1, 11}, {3, 9}, {5, 13}, {7, 12}, {5, 8}, {8, 8}}));
        QuestionMark(p, 10, 2, kNavy);
    },
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_toolbar OUTPUT.png\n");
        return 2;
    }
    QImage strip(kStripWidth, kH, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    for (int i = 0; i < static_cast<int>(kImages.size()); ++i) {
        QImage image(kW, kH, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        kImages[i](painter);
        painter.end();
        QPainter stripPainter(&strip);
        stripPainter.drawImage(i * kW, 0, image);
    }
    if (!strip.save(argv[1])) {
        std::fprintf(stderr, "gen_toolbar: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
