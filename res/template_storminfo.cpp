#include "platform/frameworkids.h"
#include "res/controlids.h"
#include "res/dialogtemplates.h"

#include <array>

namespace {

using K = DlgItemKind;
constexpr unsigned kEdit = DIF_BORDER | DIF_AUTOHSCROLL | DIF_TABSTOP;

constexpr std::array<DlgItemTemplate, 34> kItems{{
    {IDC_STORM_DEPRESSION, K::AutoRadioButton, "Tropical Depression", 20, 16, 77, 13, DIF_GROUP},
    {IDC_STORM_TROPICAL, K::AutoRadioButton, "Tropical Storm", 21, 42, 66, 12, DIF_NONE},
    {IDC_STORM_HURRICANE, K::AutoRadioButton, "Hurricane", 21, 58, 52, 12, DIF_NONE},
    {IDC_STORM_LATITUDE, K::Edit, "", 124, 36, 54, 13, kEdit},
    {IDC_STORM_LONGITUDE, K::Edit, "", 124, 68, 54, 13, kEdit},
    {IDC_STORM_WIND_SPEED, K::Edit, "", 27, 112, 53, 13, kEdit},
    {IDC_STORM_PRESSURE, K::Edit, "", 27, 142, 52, 13, kEdit},
    {IDC_STORM_DIRECTION, K::DropDownList, "", 125, 130, 55, 87,
     DIF_VSCROLL | DIF_TABSTOP | DIF_GROUP},
    {IDC_STORM_TRAVEL_SPEED, K::Edit, "", 200, 130, 33, 14, kEdit},
    {IDC_STORM_HALF_DAY, K::DropDownList, "", 156, 184, 24, 32, DIF_TABSTOP | DIF_GROUP},
    {IDC_STORM_NEW, K::PushButton, "New Coordinate", 76, 224, 60, 10, DIF_TABSTOP},
    {IDC_STORM_DELETE, K::PushButton, "Delete Coordinate", 144, 224, 60, 10, DIF_TABSTOP},
    {IDC_STORM_PREV, K::PushButton, "Prev Coordinate", 76, 208, 60, 10, DIF_TABSTOP},
    {IDC_STORM_FIRST, K::PushButton, "First Coordinate", 8, 208, 60, 10, DIF_TABSTOP},
    {IDC_STORM_NEXT, K::PushButton, "Next Coordinate", 144, 208, 60, 10, DIF_TABSTOP},
    {IDC_STORM_LAST, K::PushButton, "Last Coordinate", 212, 208, 60, 10, DIF_TABSTOP},
    {IDC_STORM_OK, K::DefPushButton, "OK", 220, 12, 52, 24, DIF_TABSTOP},
    {IDCANCEL, K::PushButton, "Cancel", 220, 40, 52, 25, DIF_TABSTOP},
    {IDC_STATIC, K::GroupBox, "Storm Type", 16, 4, 90, 71, DIF_NONE},
    {IDC_STATIC, K::GroupBox, "Storm Coordinates", 117, 4, 93, 84, DIF_NONE},
    {IDC_STATIC, K::Static, "Longitude (West)", 124, 56, 68, 9, DIF_NONE},
    {IDC_STATIC, K::Static, "Latitude (North)", 124, 24, 74, 10, DIF_NONE},
    {IDC_STATIC, K::GroupBox, "Speed & Pressure", 15, 85, 90, 80, DIF_NONE},
    {IDC_STATIC, K::Static, "Wind Speed", 27, 102, 50, 10, DIF_NONE},
    {IDC_STATIC, K::Static, "Pressure", 27, 130, 40, 10, DIF_NONE},
    {IDC_STATIC, K::Static, "Direction", 125, 115, 45, 10, DIF_NONE},
    {IDC_STATIC, K::GroupBox, "Direction & Speed Of Travel", 117, 95, 142, 70, DIF_NONE},
    {IDC_STATIC, K::Static, "Speed Of Travel", 200, 110, 35, 17, DIF_NONE},
    {IDC_STORM_PRESSURE_UNIT, K::Static, "INCH", 80, 145, 17, 9, DIF_NONE},
    {IDC_STORM_DATE, K::Edit, "", 76, 184, 41, 12, kEdit},
    {IDC_STORM_TIME, K::Edit, "", 128, 184, 24, 12, kEdit},
    {IDC_STATIC, K::GroupBox, "Date & Time", 68, 168, 128, 36, DIF_NONE},
    {IDC_STORM_HELP, K::PushButton, "Help", 220, 72, 52, 14, DIF_TABSTOP},
    {IDC_STATIC, K::Static, "or Disturbance", 32, 28, 68, 8, DIF_NONE},
}};

constexpr std::array<const char*, 17> kDirections{"UNKNOWN", "N",  "NNE", "NE", "ENE", "E",
                                                  "ESE",     "SE", "SSE", "S",  "SSW", "SW",
                                                  "WSW",     "W",  "WNW", "NW", "NNW"};
constexpr std::array<const char*, 2> kHalfDay{"AM", "PM"};

constexpr std::array<DlgListInit, 2> kLists{{
    {IDC_STORM_DIRECTION, kDirections},
    {IDC_STORM_HALF_DAY, kHalfDay},
}};

} // namespace

const DlgTemplate g_stormInfoTemplate{
    IDD_STORM_INFO, "Storm Information", 281, 238, "MS Sans Serif", 8, kItems, kLists};
