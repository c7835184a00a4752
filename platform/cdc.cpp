#include "platform/cdc.h"

#include "platform/picture.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStaticText>
#include <cmath>
#include <unordered_map>

namespace {

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The font a device uses when no font has been selected: the system face at
// a size readable on screen and paper alike.
constexpr double kStockFontPoints = 12.0;

// Cell height per em of a face, measured once per face.
double CellPerEm(const QFont& font) {
    static std::unordered_map<std::string, double> cache;
    const std::string key = font.key().toStdString();
    auto it = cache.find(key);
    if (it == cache.end()) {
        const int reference = 100;
        QFont probe = font;
        probe.setPixelSize(reference);
        const double cell = QFontMetricsF(probe).height() / reference;
        it = cache.emplace(key, cell > 0 ? cell : 1.0).first;
    }
    return it->second;
}

// A laid-out text: the labels of the map are the same few hundred strings
// on every paint, so each is shaped once.
struct TextRun {
    QStaticText text;
    double ascent = 0;
    double width = 0;
    double height = 0;
};

const TextRun& LayOut(const QString& string, const QFont& font) {
    static std::unordered_map<std::string, TextRun> cache;
    if (cache.size() > 4096)
        cache.clear();
    const std::string key = font.key().toStdString() + '\x1f' + string.toStdString();
    auto it = cache.find(key);
    if (it == cache.end()) {
        TextRun run;
        const QFontMetricsF metrics(font);
        run.text = QStaticText(string);
        run.text.setTextFormat(Qt::PlainText);
        run.text.setPerformanceHint(QStaticText::AggressiveCaching);
        run.text.prepare(QTransform(), font);
        run.ascent = metrics.ascent();
        run.width = metrics.horizontalAdvance(string);
        run.height = metrics.height();
        it = cache.emplace(key, std::move(run)).first;
    }
    return it->second;
}

} // namespace

bool CPen::CreatePen(int style, int width, COLORREF color) {
    m_style = style;
    m_width = width;
    m_color = color;
    return true;
}

bool CFont::CreateFont(int height, int /*width*/, int /*escapement*/, int /*orientation*/,
                       int weight, bool italic, bool underline, bool strikeOut, int /*charSet*/,
                       int /*outPrecision*/, int /*clipPrecision*/, int /*quality*/,
                       int pitchAndFamily, const char* faceName) {
    m_font = QFont(QString::fromLatin1(faceName ? faceName : ""));
    switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN:
        m_font.setStyleHint(QFont::Serif);
        break;
    case FF_SWISS:
        m_font.setStyleHint(QFont::SansSerif);
        break;
    case FF_MODERN:
        m_font.setStyleHint(QFont::TypeWriter);
        break;
    default:
        break;
    }
    m_font.setWeight(weight >= FW_BOLD ? QFont::Bold : QFont::Normal);
    m_font.setItalic(italic);
    m_font.setUnderline(underline);
    m_font.setStrikeOut(strikeOut);
    // Crisp glyphs, as the program's screens had: drawing a label again over
    // itself then changes no pixel.
    m_font.setStyleStrategy(QFont::NoAntialias);
    m_height = height;
    m_sized = false;
    m_created = true;
    return true;
}

const QFont& CFont::QtFont() const {
    if (!m_sized) {
        // A positive height is the whole cell (ascent plus descent); Qt sizes
        // fonts by the em, so measure the face once and scale.
        const double want = std::abs(m_height);
        const double pixels = m_height > 0 ? want / CellPerEm(m_font) : want;
        auto& font = const_cast<QFont&>(m_font);
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
        m_sized = true;
    }
    return m_font;
}

CDC::CDC(QPainter* painter, bool printing) : m_painter(painter), m_bPrinting(printing) {
    if (m_painter)
        m_baseTransform = m_painter->transform();
    ApplyMapping();
}

CDC::CDC(QPaintDevice* device, bool printing) : m_bPrinting(printing) {
    if (device) {
        m_ownedPainter = std::make_unique<QPainter>();
        if (m_ownedPainter->begin(device))
            m_painter = m_ownedPainter.get();
    }
    ApplyMapping();
}

CDC::~CDC() {
    if (m_ownedPainter && m_ownedPainter->isActive())
        m_ownedPainter->end();
}

int CDC::SetMapMode(int mode) {
    const int old = m_mapMode;
    m_mapMode = mode;
    ApplyMapping();
    return old;
}

QSize CDC::SetWindowExt(int cx, int cy) {
    const QSize old = m_windowExt;
    m_windowExt = QSize(cx, cy);
    ApplyMapping();
    return old;
}

QSize CDC::SetViewportExt(int cx, int cy) {
    const QSize old = m_viewportExt;
    m_viewportExt = QSize(cx, cy);
    ApplyMapping();
    return old;
}

QPoint CDC::SetViewportOrg(int x, int y) {
    const QPoint old = m_viewportOrg;
    m_viewportOrg = QPoint(x, y);
    ApplyMapping();
    return old;
}

QTransform CDC::MappingTransform() const {
    double sx = 1.0;
    double sy = 1.0;
    if (m_mapMode == MM_LOENGLISH) {
        const QPaintDevice* device = m_painter ? m_painter->device() : nullptr;
        sx = device ? device->logicalDpiX() / 100.0 : 1.0;
        sy = device ? -device->logicalDpiY() / 100.0 : -1.0;
    } else if (m_mapMode == MM_ANISOTROPIC && m_windowExt.width() != 0 &&
               m_windowExt.height() != 0) {
        sx = static_cast<double>(m_viewportExt.width()) / m_windowExt.width();
        sy = static_cast<double>(m_viewportExt.height()) / m_windowExt.height();
    }
    return QTransform(sx, 0, 0, sy, m_viewportOrg.x(), m_viewportOrg.y()) * m_baseTransform;
}

void CDC::ApplyMapping() {
    if (m_painter)
        m_painter->setTransform(MappingTransform());
}

CPen* CDC::SelectObject(CPen* pen) {
    CPen* old = m_pen;
    m_pen = pen ? pen : &m_stockPen;
    return old;
}

CFont* CDC::SelectObject(CFont* font) {
    CFont* old = m_font;
    m_font = font ? font : &m_stockFont;
    return old;
}

int CDC::SetBkMode(int mode) {
    const int old = m_bkMode;
    m_bkMode = mode;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF color) {
    const COLORREF old = m_bkColor;
    m_bkColor = color;
    return old;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    const COLORREF old = m_textColor;
    m_textColor = color;
    return old;
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color) {
    if (m_painter)
        m_painter->fillRect(QRect(x, y, width, height), ToQColor(color));
}

QPoint CDC::MoveTo(int x, int y) {
    const QPoint old = m_position;
    m_position = QPoint(x, y);
    return old;
}

bool CDC::LineTo(int x, int y) {
    const QPoint from = m_position;
    m_position = QPoint(x, y);
    if (!m_painter)
        return false;
    // Width 1 is one device pixel whatever the mapping stretches.
    QPen pen(ToQColor(m_pen->Color()));
    if (m_pen->Width() <= 1)
        pen.setCosmetic(true);
    else
        pen.setWidth(m_pen->Width());
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setBrush(Qt::NoBrush);
    if (m_pen->Style() == PS_DOT) {
        // An opaque background fills the gaps between the dots.
        if (m_bkMode == OPAQUE) {
            QPen gaps = pen;
            gaps.setColor(ToQColor(m_bkColor));
            m_painter->setPen(gaps);
            m_painter->drawLine(from, m_position);
        }
        pen.setDashPattern({2.0, 2.0});
    }
    m_painter->setPen(pen);
    m_painter->drawLine(from, m_position);
    m_painter->restore();
    return true;
}

QFont CDC::TextFont(double& scaleX, double& scaleY) const {
    if (m_font->IsCreated()) {
        // Logical-unit fonts grow and shrink with the mapping, as lines do.
        const QTransform t = m_painter->transform();
        scaleX = std::abs(t.m11());
        scaleY = std::abs(t.m22());
        return m_font->QtFont();
    }
    scaleX = 1.0;
    scaleY = 1.0;
    // Sized for the device in pixels, so that laying out and drawing agree
    // on every device.
    QFont stock = QGuiApplication::font();
    const int dpi = m_painter->device() ? m_painter->device()->logicalDpiY() : 96;
    stock.setPixelSize(std::max(1, static_cast<int>(std::lround(kStockFontPoints * dpi / 72.0))));
    return stock;
}

bool CDC::TextOut(int x, int y, std::string_view text) {
    if (!m_painter)
        return false;
    double sx = 1.0;
    double sy = 1.0;
    const QFont font = TextFont(sx, sy);
    const QPointF origin = m_painter->transform().map(QPointF(x, y));
    const QString string = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    const TextRun& run = LayOut(string, font);

    m_painter->save();
    // Text always stands upright, also where the mapping's y grows upward.
    m_painter->setTransform(QTransform(sx, 0, 0, sy, origin.x(), origin.y()));
    m_painter->setFont(font);
    if (m_bkMode == OPAQUE)
        m_painter->fillRect(QRectF(0, 0, run.width, run.height), ToQColor(m_bkColor));
    m_painter->setPen(ToQColor(m_textColor));
    m_painter->drawStaticText(QPointF(0, 0), run.text);
    m_painter->restore();
    return true;
}

bool CDC::BitBlt(int x, int y, int width, int height, const CPicture& source, int srcX, int srcY,
                 unsigned rop) {
    return StretchBlt(x, y, width, height, source, srcX, srcY, width, height, rop);
}

bool CDC::StretchBlt(int x, int y, int width, int height, const CPicture& source, int srcX,
                     int srcY, int srcWidth, int srcHeight, unsigned rop) {
    if (!m_painter || !m_painter->isActive() || source.IsNull())
        return false;
    if (srcWidth == 0 || srcHeight == 0 || width == 0 || height == 0)
        return false;
    if (rop != SRCCOPY && rop != MERGEPAINT)
        return false;

    // The whole picture is placed so that the source rectangle lands on the
    // destination rectangle, then clipped to it: a copied patch thus gets the
    // very pixels a copy of the whole picture would have put there, and a
    // negative extent mirrors the picture as the mapping requires.
    const double kx = static_cast<double>(width) / srcWidth;
    const double ky = static_cast<double>(height) / srcHeight;
    const QTransform place(kx, 0, 0, ky, x - srcX * kx, y - srcY * ky);
    const QRectF clip = QRectF(x, y, width, height).normalized();

    m_painter->save();
    m_painter->setClipRect(clip, Qt::IntersectClip);
    m_painter->setTransform(place * m_painter->transform());
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (rop == SRCCOPY) {
        m_painter->drawImage(QPointF(0, 0), source.Image());
    } else if (m_painter->paintEngine()->type() == QPaintEngine::Raster) {
        // Only the raster engine carries raster operations out; the PDF
        // engine claims them and ignores them.
        m_painter->setCompositionMode(QPainter::RasterOp_NotSourceOrDestination);
        m_painter->drawImage(QPointF(0, 0), source.Image());
    } else {
        // Vector back ends have no raster operations; for a black-on-white
        // picture the result is the same as painting white through its mask.
        m_painter->drawImage(QPointF(0, 0), source.MergeMask());
    }
    m_painter->restore();
    return true;
}
