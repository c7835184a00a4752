#include "model/citytable.h"
#include "model/coordinfo.h"
#include "platform/cdc.h"
#include "view/cappedformat.h"
#include "view/displayswitches.h"
#include "view/paintflags.h"
#include "view/squallview.h"

#include <cstdio>
#include <cstdlib>
#include <string>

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

    if (g_showGrid == 1) {
        for (int v = 110; v >= 45; v -= 5) {
            pDC->MoveTo(LongitudeToX(v), LatitudeToY(3.55));
            pDC->LineTo(LongitudeToX(v), LatitudeToY(46.15));
        }
        for (int v = 10; v <= 45; v += 5) {
            pDC->MoveTo(LongitudeToX(105.4), LatitudeToY(v));
            pDC->LineTo(LongitudeToX(44.5), LatitudeToY(v));
        }
    }

    if (g_showLabelsAndCities == 1) {
        char number[16];
        for (int v = 105; v >= 45; v -= 5) {
            std::snprintf(number, sizeof number, "%d", v);
            pDC->TextOut(LongitudeToX(v + 0.5), LatitudeToY(3.35), number);
            pDC->TextOut(LongitudeToX(v + 0.5), LatitudeToY(47.35), number);
        }
        for (int v = 10; v <= 45; v += 5) {
            std::snprintf(number, sizeof number, "%d", v);
            pDC->TextOut(LongitudeToX(106.8), LatitudeToY(v + 0.7), number);
            pDC->TextOut(LongitudeToX(44.0), LatitudeToY(v + 0.7), number);
        }

        for (int i = 0; i < g_cityCount; ++i) {
            const CityFields city = ParseCityLine(g_cityLines[static_cast<std::size_t>(i)]);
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
            const std::string label =
                city.marker == 1 ? FormatCapped("O %s", city.name.c_str()) : city.name;
            const bool near = g_printing != 1 && g_currentRecord &&
                              CityDistance(city.latitude, city.longitude, g_currentRecord->latitude,
                                           g_currentRecord->longitude) <= kCityWarningMiles;
            pDC->SetTextColor(near ? kCityNear : kCityFar);
            pDC->TextOut(x, y, label);
        }
    }

    pDC->SetBkMode(oldBkMode);
    pDC->SetTextColor(oldColour);
    pDC->SelectObject(oldFont);
}

double CSquallView::CityDistance(double cityLat, double cityLon, double stormLat, double stormLon) {
    return m_util.Distance(cityLat, cityLon, stormLat, stormLon);
}
