#include "model/citytable.h"
#include "model/coordinfo.h"
#include "model/distance.h"
#include "platform/cdc.h"
#include "view/citylabelcache.h"
#include "view/damagemap.h"
#include "view/displayswitches.h"
#include "view/gridlayer.h"
#include "view/paintflags.h"
#include "view/squallview.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kCityWarningMiles = 400.0;
constexpr COLORREF kDegreeColourPaper = RGB(255, 100, 10);
constexpr COLORREF kDegreeColourScreen = RGB(0, 0, 0);
constexpr COLORREF kCityNear = RGB(255, 0, 0);
constexpr COLORREF kCityFar = RGB(255, 255, 10);

} // namespace

void CSquallView::DrawGridAndCities(CDC* pDC) {
    CFont font;
    font.CreateFont(23, 0, 0, 0, FW_NORMAL, false, false, false, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN,
                    "Times New Roman");
    CFont* const oldFont = pDC->SelectObject(&font);
    const int oldBkMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColour =
        pDC->SetTextColor(g_printing == 1 ? kDegreeColourPaper : kDegreeColourScreen);

    const COLORREF numberColour = g_printing == 1 ? kDegreeColourPaper : kDegreeColourScreen;
    std::vector<GridItem> items;
    auto line = [&](QPoint from, QPoint to) {
        items.push_back({false, from, to, {}, 0, pDC->LineBounds(from, to)});
    };
    auto text = [&](int x, int y, std::string label, COLORREF colour) {
        const QRect bounds = pDC->TextBounds(x, y, label);
        items.push_back({true, QPoint(x, y), {}, std::move(label), colour, bounds});
    };

    if (g_showGrid == 1) {
        for (int v = 110; v >= 45; v -= 5)
            line(QPoint(LongitudeToX(v), LatitudeToY(3.55)),
                 QPoint(LongitudeToX(v), LatitudeToY(46.15)));
        for (int v = 10; v <= 45; v += 5)
            line(QPoint(LongitudeToX(105.4), LatitudeToY(v)),
                 QPoint(LongitudeToX(44.5), LatitudeToY(v)));
    }

    if (g_showLabelsAndCities == 1) {
        char number[16];
        for (int v = 105; v >= 45; v -= 5) {
            std::snprintf(number, sizeof number, "%d", v);
            text(LongitudeToX(v + 0.5), LatitudeToY(3.35), number, numberColour);
            text(LongitudeToX(v + 0.5), LatitudeToY(47.35), number, numberColour);
        }
        for (int v = 10; v <= 45; v += 5) {
            std::snprintf(number, sizeof number, "%d", v);
            text(LongitudeToX(106.8), LatitudeToY(v + 0.7), number, numberColour);
            text(LongitudeToX(44.0), LatitudeToY(v + 0.7), number, numberColour);
        }

        for (int i = 0; i < g_cityCount; ++i) {
            const auto index = static_cast<std::size_t>(i);
            const CCityLabelCache::Entry& parsed = m_cityLabels.Parsed(index, g_cityLines[index]);
            const CityFields& city = parsed.fields;
            if (city.display != 1)
                continue;
            int x = 0;
            int y = 0;
            if (g_printing == 1) {
                x = LongitudeToX(city.longitude) - 4;
                y = LatitudeToY(city.latitude) + 8;
            } else {
                x = LongitudeToX(city.longitude) - 6;
                y = LatitudeToY(city.latitude) - 6;
            }
            const bool near = g_printing != 1 && g_currentRecord &&
                              CityDistance(city.latitude, city.longitude, g_currentRecord->latitude,
                                           g_currentRecord->longitude) <= kCityWarningMiles;
            text(x, y, parsed.label, near ? kCityNear : kCityFar);
        }
    }

    // On the screen canvas only what was drawn over since the last call (or
    // changed colour) needs drawing again; anywhere else it is already there.
    CDamageMap* const damage = m_gridLayer.Damage();
    CDrawingObserver* const recorder = pDC->DrawingObserver();
    const bool tracked = recorder == damage;
    const QTransform mapping = pDC->MappingTransform();
    const QSize device = pDC->DeviceSize();
    const bool partial = tracked && m_gridLayer.MarkChanges(items, mapping, device);
    if (!partial || !damage->IsEmpty()) {
        const QRegion region = partial ? damage->Region() : QRegion();
        if (partial)
            pDC->SetDeviceClip(&region);
        // What the grid draws here is on top afterwards: nothing to record.
        pDC->SetDrawingObserver(nullptr);
        for (const GridItem& item : items) {
            if (partial && !damage->Touches(item.bounds))
                continue;
            if (item.isText) {
                pDC->SetTextColor(item.colour);
                pDC->TextOut(item.from.x(), item.from.y(), item.text);
            } else {
                pDC->MoveTo(item.from.x(), item.from.y());
                pDC->LineTo(item.to.x(), item.to.y());
            }
        }
        if (partial)
            pDC->SetDeviceClip(nullptr);
        pDC->SetDrawingObserver(recorder);
    }
    if (tracked)
        m_gridLayer.Drawn(std::move(items), mapping, device);
    else
        m_gridLayer.Forget();

    pDC->SetBkMode(oldBkMode);
    pDC->SetTextColor(oldColour);
    pDC->SelectObject(oldFont);
}

double CSquallView::CityDistance(double cityLat, double cityLon, double stormLat, double stormLon) {
    return GreatCircleMiles(cityLat, cityLon, stormLat, stormLon);
}
