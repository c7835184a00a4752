#include "platform/frameworkids.h"
#include "res/controlids.h"
#include "res/dialogtemplates.h"

#include <array>

namespace {

using K = DlgItemKind;
constexpr unsigned kEdit = DIF_BORDER | DIF_AUTOHSCROLL | DIF_TABSTOP;

constexpr std::array<DlgItemTemplate, 20> kItems{{
    {IDC_CITY_NAME, K::Edit, "", 25, 26, 117, 13, kEdit},
    {IDC_CITY_LATITUDE, K::Edit, "", 172, 40, 54, 13, kEdit},
    {IDC_CITY_LONGITUDE, K::Edit, "", 172, 72, 54, 13, kEdit},
    {IDC_CITY_SHOW_ON_MAP, K::AutoCheckBox, "Display city on map", 29, 64, 76, 13, DIF_TABSTOP},
    {IDC_CITY_MARKER, K::AutoCheckBox, "Place 'O' marker", 29, 76, 74, 16, DIF_TABSTOP},
    {IDC_CITY_FIRST, K::PushButton, "First City ", 40, 112, 60, 10, DIF_TABSTOP},
    {IDC_CITY_PREV, K::PushButton, "Prev City", 108, 112, 60, 10, DIF_TABSTOP},
    {IDC_CITY_NEXT, K::PushButton, "Next City", 176, 112, 60, 10, DIF_TABSTOP},
    {IDC_CITY_LAST, K::PushButton, "Last City", 244, 112, 60, 10, DIF_TABSTOP},
    {IDC_CITY_NEW, K::PushButton, "New City", 108, 128, 60, 10, DIF_TABSTOP},
    {IDC_CITY_DELETE, K::PushButton, "Delete City", 176, 128, 60, 10, DIF_TABSTOP},
    {IDC_STATIC, K::GroupBox, "City Coordinates", 164, 12, 93, 84, DIF_NONE},
    {IDC_STATIC, K::GroupBox, "City Name", 20, 12, 133, 33, DIF_NONE},
    {IDC_STATIC, K::Static, "Longitude (West)", 172, 60, 64, 9, DIF_NONE},
    {IDC_STATIC, K::Static, "Latitude (North)", 172, 28, 74, 10, DIF_NONE},
    {IDC_STATIC, K::GroupBox, "Preferences", 20, 52, 136, 44, DIF_NONE},
    {IDOK, K::DefPushButton, "OK", 268, 20, 52, 24, DIF_TABSTOP},
    {IDCANCEL, K::PushButton, "Cancel", 268, 47, 52, 25, DIF_TABSTOP},
    {IDC_CITY_HELP, K::PushButton, "Help", 268, 79, 52, 14, DIF_TABSTOP},
    {IDC_CITY_DISTANCE, K::Static,
     "When A Storm Is Being Tracked The Distance Between This City And The Storm Will Be "
     "Displayed Here.",
     96, 145, 163, 32, DIF_NONE},
}};

} // namespace

const DlgTemplate g_cityInfoTemplate{
    IDD_CITY_INFO, "City Information", 330, 178, "MS Sans Serif", 8, kItems, {}};
