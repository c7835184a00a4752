#pragma once

#include "platform/mapmode.h"

#include <QFont>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QTransform>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPainter;
class QPaintDevice;
class CPicture;

using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : int { PS_SOLID = 0, PS_DOT = 2 };
enum : unsigned { SRCCOPY = 0x00CC0020u, MERGEPAINT = 0x00BB0226u };

enum : int { FW_NORMAL = 400, FW_BOLD = 700 };
enum : int {
    ANSI_CHARSET = 0,
    OUT_DEFAULT_PRECIS = 0,
    CLIP_DEFAULT_PRECIS = 0,
    DEFAULT_QUALITY = 0
};
enum : int {
    DEFAULT_PITCH = 0,
    FF_DONTCARE = 0x00,
    FF_ROMAN = 0x10,
    FF_SWISS = 0x20,
    FF_MODERN = 0x30
};

class CPen {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    bool CreatePen(int style, int width, COLORREF color);

    int Style() const { return m_style; }
    int Width() const { return m_width; }
    COLORREF Color() const { return m_color; }

private:
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_color = RGB(0, 0, 0);
};

class CFont {
public:
    // Height is the character cell height in logical units (a positive value)
    // or, negative, the em height; width 0 keeps the face's own aspect.
    bool CreateFont(int height, int width, int escapement, int orientation, int weight, bool italic,
                    bool underline, bool strikeOut, int charSet, int outPrecision,
                    int clipPrecision, int quality, int pitchAndFamily, const char* faceName);
    bool IsCreated() const { return m_created; }
    int Height() const { return m_height; }
    // The Qt font, sized so that its cell height in logical units is Height().
    const QFont& QtFont() const;
    // Identity of the sized font, for caches of laid-out text.
    const std::string& Key() const;

private:
    bool m_created = false;
    int m_height = 0;
    QFont m_font;
    mutable bool m_sized = false;
    mutable std::string m_key;
};

// Told of the device pixels that each drawing of a device context may touch,
// so that a caller can tell what was drawn over since some moment.
class CDrawingObserver {
public:
    virtual ~CDrawingObserver() = default;
    virtual void Drawn(const QRect& deviceRect) = 0;
    // A one-pixel line between two device points.
    virtual void LineDrawn(QPointF from, QPointF to) = 0;
};

// A device context: drawing onto a screen canvas, a printer or a PDF through a
// QPainter, in the logical units of its mapping mode. Every operation returns
// false when it could not draw (no device, no picture).
class CDC {
public:
    // Draws on a painter owned by someone else; printing is true for a
    // printer or print-preview device.
    CDC(QPainter* painter, bool printing);
    // Opens its own painter on the device for the lifetime of the object.
    CDC(QPaintDevice* device, bool printing);
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    bool IsPrinting() const { return m_bPrinting; }
    QPainter* Painter() const { return m_painter; }
    // Width and height of the device in its own pixels; empty without one.
    QSize DeviceSize() const;

    int SetMapMode(int mode);
    int GetMapMode() const { return m_mapMode; }
    QSize SetWindowExt(int cx, int cy);
    QSize SetViewportExt(int cx, int cy);
    QPoint SetViewportOrg(int x, int y);
    QPoint GetViewportOrg() const { return m_viewportOrg; }
    // Logical to device transform of the current mapping.
    QTransform MappingTransform() const;

    CPen* SelectObject(CPen* pen);
    CFont* SelectObject(CFont* font);
    CPen* CurrentPen() const { return m_pen; }
    CFont* CurrentFont() const { return m_font; }

    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }

    // While set, every drawing tells the observer what it may have touched.
    void SetDrawingObserver(CDrawingObserver* observer) { m_observer = observer; }
    CDrawingObserver* DrawingObserver() const { return m_observer; }
    // Limits drawing to a region in device pixels; null lifts the limit.
    void SetDeviceClip(const QRegion* region);
    // Device pixels that a line or a text at these logical places may touch.
    QRect LineBounds(QPoint from, QPoint to) const;
    QRect TextBounds(int x, int y, std::string_view text) const;

    // Fills a rectangle in logical units with a colour, whatever the pen.
    void FillSolidRect(int x, int y, int width, int height, COLORREF color);

    virtual QPoint MoveTo(int x, int y);
    virtual bool LineTo(int x, int y);
    // The point is the top-left corner of the text, which is UTF-8.
    virtual bool TextOut(int x, int y, std::string_view text);
    virtual bool BitBlt(int x, int y, int width, int height, const CPicture& source, int srcX,
                        int srcY, unsigned rop);
    virtual bool StretchBlt(int x, int y, int width, int height, const CPicture& source, int srcX,
                            int srcY, int srcWidth, int srcHeight, unsigned rop);

private:
    void Prepare();
    void ApplyMapping();
    // The font text is drawn in, its cache identity and the scale of the
    // mapping that it grows with.
    struct TextFontChoice {
        const QFont* font;
        const std::string* key;
        double scaleX;
        double scaleY;
    };
    TextFontChoice TextFont() const;
    const QPen& LinePen(int slot, COLORREF color, int width, bool dotted);

    std::unique_ptr<QPainter> m_ownedPainter;
    QPainter* m_painter = nullptr;
    bool m_bPrinting = false;
    QTransform m_baseTransform;

    int m_mapMode = MM_TEXT;
    QSize m_windowExt{1, 1};
    QSize m_viewportExt{1, 1};
    QPoint m_viewportOrg{0, 0};

    CPen m_stockPen;
    CFont m_stockFont;
    CPen* m_pen = &m_stockPen;
    CFont* m_font = &m_stockFont;
    int m_bkMode = OPAQUE;
    COLORREF m_bkColor = RGB(255, 255, 255);
    COLORREF m_textColor = RGB(0, 0, 0);
    QPoint m_position{0, 0};
    CDrawingObserver* m_observer = nullptr;
    struct CachedPen {
        bool valid = false;
        COLORREF color = 0;
        int width = 0;
        bool dotted = false;
        QPen pen;
    };
    std::array<CachedPen, 2> m_linePens;
    mutable QFont m_deviceFont;
    mutable std::string m_deviceFontFor;
    mutable std::string m_deviceKey;
    mutable QFont m_stockQFont;
    mutable std::string m_stockKey;
};
