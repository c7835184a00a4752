#include "platform/cdc.h"

#include "platform/picture.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStaticText>
#include <algorithm>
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

const TextRun& LayOut(std::string_view string, const QFont& font, const std::string& fontKey) {
    static std::unordered_map<std::string, std::unordered_map<std::string, TextRun>> cache;
    static std::size_t entries = 0;
    // Most texts in a row share one font: keep its table at hand.
    static std::string lastKey;
    static std::unordered_map<std::string, TextRun>* lastRuns = nullptr;
    if (entries > 4096) {
        cache.clear();
        entries = 0;
        lastRuns = nullptr;
    }
    if (!lastRuns || lastKey != fontKey) {
        lastRuns = &cache[fontKey];
        lastKey = fontKey;
    }
    auto& runs = *lastRuns;
    const std::string key(string);
    auto it = runs.find(key);
    if (it == runs.end()) {
        const QString text =
            QString::fromUtf8(string.data(), static_cast<qsizetype>(string.size()));
        TextRun run;
        const QFontMetricsF metrics(font);
        run.text = QStaticText(text);
        run.text.setTextFormat(Qt::PlainText);
        run.text.setPerformanceHint(QStaticText::AggressiveCaching);
        run.text.prepare(QTransform(), font);
        run.ascent = metrics.ascent();
        run.width = metrics.horizontalAdvance(text);
        run.height = metrics.height();
        it = runs.emplace(key, std::move(run)).first;
        ++entries;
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
        m_key = m_font.key().toStdString();
        m_sized = true;
    }
    return m_font;
}

const std::string& CFont::Key() const {
    QtFont();
    return m_key;
}

CDC::CDC(QPainter* painter, bool printing) : m_painter(painter), m_bPrinting(printing) {
    if (m_painter)
        m_baseTransform = m_painter->transform();
    Prepare();
}

CDC::CDC(QPaintDevice* device, bool printing) : m_bPrinting(printing) {
    if (device) {
        m_ownedPainter = std::make_unique<QPainter>();
        if (m_ownedPainter->begin(device))
            m_painter = m_ownedPainter.get();
    }
    Prepare();
}

void CDC::Prepare() {
    // Pictures go into a PDF or onto a printer as they are: flat colours
    // and coast edges print without the artefacts of lossy compression.
    if (m_painter)
        m_painter->setRenderHint(QPainter::LosslessImageRendering);
    ApplyMapping();
}

CDC::~CDC() {
    if (m_ownedPainter && m_ownedPainter->isActive())
        m_ownedPainter->end();
}

QSize CDC::DeviceSize() const {
    const QPaintDevice* device = m_painter ? m_painter->device() : nullptr;
    return device ? QSize(device->width(), device->height()) : QSize();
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

void CDC::SetDeviceClip(const QRegion* region) {
    if (!m_painter)
        return;
    if (!region) {
        m_painter->setClipping(false);
    } else {
        // A clip region is taken in the coordinates of the transform in force.
        const QTransform mapping = m_painter->transform();
        m_painter->setTransform(QTransform());
        m_painter->setClipRegion(*region);
        m_painter->setTransform(mapping);
    }
}

QRect CDC::LineBounds(QPoint from, QPoint to) const {
    if (!m_painter)
        return {};
    const QTransform t = m_painter->transform();
    // A one-pixel line may touch the pixel beside its ends.
    return QRectF(t.map(QPointF(from)), t.map(QPointF(to)))
        .normalized()
        .toAlignedRect()
        .adjusted(-2, -2, 2, 2);
}

QRect CDC::TextBounds(int x, int y, std::string_view text) const {
    if (!m_painter)
        return {};
    const TextFontChoice choice = TextFont();
    const double sx = choice.scaleX;
    const double sy = choice.scaleY;
    const TextRun& run = LayOut(text, *choice.font, *choice.key);
    const QPointF origin = m_painter->transform().map(QPointF(x, y));
    // Glyphs may reach past their advance box, by a fraction of their height.
    const int overhang = static_cast<int>(std::ceil(run.height * sy * 0.3)) + 2;
    return QRectF(origin, QSizeF(run.width * sx, run.height * sy))
        .toAlignedRect()
        .adjusted(-overhang, -overhang, overhang, overhang);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color) {
    if (!m_painter)
        return;
    m_painter->fillRect(QRect(x, y, width, height), ToQColor(color));
    if (m_observer)
        m_observer->Drawn(m_painter->transform()
                              .mapRect(QRectF(x, y, width, height))
                              .toAlignedRect()
                              .adjusted(-1, -1, 1, 1));
}

QPoint CDC::MoveTo(int x, int y) {
    const QPoint old = m_position;
    m_position = QPoint(x, y);
    return old;
}

const QPen& CDC::LinePen(int slot, COLORREF color, int width, bool dotted) {
    // The path is hundreds of lines in two pens: make each pen once.
    CachedPen& cached = m_linePens[static_cast<std::size_t>(slot)];
    if (!cached.valid || cached.color != color || cached.width != width ||
        cached.dotted != dotted) {
        QPen pen(ToQColor(color));
        // Width 1 is one device pixel whatever the mapping stretches.
        if (width <= 1)
            pen.setCosmetic(true);
        else
            pen.setWidth(width);
        if (dotted)
            pen.setDashPattern({2.0, 2.0});
        cached = {true, color, width, dotted, pen};
    }
    return cached.pen;
}

bool CDC::LineTo(int x, int y) {
    const QPoint from = m_position;
    m_position = QPoint(x, y);
    if (!m_painter)
        return false;
    // In a saved state, as every drawing here: lines drawn outside one did
    // not keep to a clip region set before them.
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    const int width = m_pen->Width();
    const bool dotted = m_pen->Style() == PS_DOT;
    // An opaque background fills the gaps between the dots.
    if (dotted && m_bkMode == OPAQUE) {
        m_painter->setPen(LinePen(0, m_bkColor, width, false));
        m_painter->drawLine(from, m_position);
    }
    m_painter->setPen(LinePen(1, m_pen->Color(), width, dotted));
    m_painter->drawLine(from, m_position);
    m_painter->restore();
    if (m_observer) {
        const QTransform t = m_painter->transform();
        m_observer->LineDrawn(t.map(QPointF(from)), t.map(QPointF(m_position)));
    }
    return true;
}

CDC::TextFontChoice CDC::TextFont() const {
    if (m_font->IsCreated()) {
        // Logical-unit fonts grow and shrink with the mapping, as lines do;
        // the glyphs are laid out at the device's own resolution, in a face
        // sized for the mapped height, and only a stretch of the width is
        // left to the transform.
        const QTransform t = m_painter->transform();
        const double sx = std::abs(t.m11());
        const double sy = std::abs(t.m22());
        const QFont& logical = m_font->QtFont();
        if (std::abs(sy - 1.0) < 1e-9)
            return {&logical, &m_font->Key(), sx, 1.0};
        const int pixels = std::max(1, static_cast<int>(std::lround(logical.pixelSize() * sy)));
        if (m_deviceFontFor != m_font->Key() || m_deviceFont.pixelSize() != pixels) {
            m_deviceFont = logical;
            m_deviceFont.setPixelSize(pixels);
            m_deviceFontFor = m_font->Key();
            m_deviceKey = m_deviceFont.key().toStdString();
        }
        const double stretch = std::abs(sx - sy) < 1e-9 ? 1.0 : sx / sy;
        return {&m_deviceFont, &m_deviceKey, stretch, 1.0};
    }
    if (m_stockKey.empty()) {
        // Sized for the device in pixels, so that laying out and drawing
        // agree on every device; a canvas of denser pixels scales it.
        m_stockQFont = QGuiApplication::font();
        const int dpi = m_painter->device() ? m_painter->device()->logicalDpiY() : 96;
        const double density =
            std::abs(m_baseTransform.m22()) > 0 ? std::abs(m_baseTransform.m22()) : 1.0;
        m_stockQFont.setPixelSize(
            std::max(1, static_cast<int>(std::lround(kStockFontPoints * dpi / 72.0 * density))));
        m_stockKey = m_stockQFont.key().toStdString();
    }
    return {&m_stockQFont, &m_stockKey, 1.0, 1.0};
}

bool CDC::TextOut(int x, int y, std::string_view text) {
    if (!m_painter)
        return false;
    const TextFontChoice choice = TextFont();
    const double sx = choice.scaleX;
    const double sy = choice.scaleY;
    const QFont& font = *choice.font;
    const QPointF origin = m_painter->transform().map(QPointF(x, y));
    const TextRun& run = LayOut(text, font, *choice.key);

    m_painter->save();
    // Text always stands upright, also where the mapping's y grows upward.
    m_painter->setTransform(QTransform(sx, 0, 0, sy, origin.x(), origin.y()));
    m_painter->setFont(font);
    if (m_bkMode == OPAQUE)
        m_painter->fillRect(QRectF(0, 0, run.width, run.height), ToQColor(m_bkColor));
    m_painter->setPen(ToQColor(m_textColor));
    m_painter->drawStaticText(QPointF(0, 0), run.text);
    m_painter->restore();
    if (m_observer)
        m_observer->Drawn(TextBounds(x, y, text));
    return true;
}

bool CDC::BitBlt(int x, int y, int width, int height, const CPicture& source, int srcX, int srcY,
                 unsigned rop) {
    return StretchBlt(x, y, width, height, source, srcX, srcY, width, height, rop);
}

namespace {

int Rounded(double v) {
    return static_cast<int>(std::lround(v));
}

// The placement of a picture moved and sized so that its edges fall on
// whole device pixels, keeping its orientation.
QTransform SnappedPlacement(const QTransform& placement, QSizeF size) {
    if (placement.type() > QTransform::TxScale)
        return placement;
    const QRectF footprint = placement.mapRect(QRectF(QPointF(0, 0), size));
    const int left = Rounded(footprint.left());
    const int top = Rounded(footprint.top());
    const int width = std::max(1, Rounded(footprint.right()) - left);
    const int height = std::max(1, Rounded(footprint.bottom()) - top);
    const double sx = width / size.width();
    const double sy = height / size.height();
    return QTransform(placement.m11() < 0 ? -sx : sx, 0, 0, placement.m22() < 0 ? -sy : sy,
                      placement.m11() < 0 ? left + width : left,
                      placement.m22() < 0 ? top + height : top);
}

QRect WholePixels(const QRectF& r) {
    const int left = Rounded(r.left());
    const int top = Rounded(r.top());
    return QRect(left, top, Rounded(r.right()) - left, Rounded(r.bottom()) - top);
}

} // namespace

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
    const QRectF sourceRect(srcX, srcY, srcWidth, srcHeight);
    const QSizeF pictureSize(source.Width(), source.Height());
    const bool raster = m_painter->paintEngine()->type() == QPaintEngine::Raster;
    QTransform placement = place * m_painter->transform();
    const double density = std::max(std::abs(placement.m11()), std::abs(placement.m22()));
    QRect deviceClip;

    m_painter->save();
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (raster) {
        // On a raster device the picture's edges, and the patch's, fall on
        // whole device pixels at any scale of the mapping.
        placement = SnappedPlacement(placement, pictureSize);
        deviceClip = WholePixels(placement.mapRect(sourceRect));
        m_painter->setTransform(QTransform());
        m_painter->setClipRect(deviceClip, Qt::IntersectClip);
    } else {
        m_painter->setClipRect(QRectF(x, y, width, height).normalized(), Qt::IntersectClip);
    }
    int factor = 1;
    if (rop == SRCCOPY && raster && placement.type() == QTransform::TxScale &&
        placement.m11() > 0 && placement.m22() > 0) {
        // A scaled copy of a patch samples the picture from the patch's own
        // corner and can land a row or a column off the whole copy; both
        // take their pixels from one rendering of the whole picture instead.
        QPoint origin;
        const QImage& scaled = source.ScaledFor(placement, origin);
        m_painter->drawImage(origin, scaled);
    } else if (rop == SRCCOPY || raster) {
        const QImage& image = source.Rendition(density, factor);
        m_painter->setTransform(QTransform::fromScale(1.0 / factor, 1.0 / factor) * placement);
        // Only the raster engine carries raster operations out; the PDF
        // engine claims them and ignores them.
        if (rop == MERGEPAINT)
            m_painter->setCompositionMode(QPainter::RasterOp_NotSourceOrDestination);
        m_painter->drawImage(QPointF(0, 0), image);
    } else {
        // Vector back ends have no raster operations; for a black-on-white
        // picture the result is the same as painting white through its mask.
        source.Rendition(density, factor);
        m_painter->setTransform(QTransform::fromScale(1.0 / factor, 1.0 / factor) * placement);
        m_painter->drawImage(QPointF(0, 0), source.MergeMask(factor));
    }
    m_painter->restore();
    if (m_observer) {
        if (!raster)
            deviceClip = m_painter->transform()
                             .mapRect(QRectF(x, y, width, height).normalized())
                             .toAlignedRect();
        m_observer->Drawn(deviceClip.adjusted(-1, -1, 1, 1));
    }
    return true;
}
