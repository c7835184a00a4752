#include "platform/frameworkids.h"
#include "res/controlids.h"
#include "res/dialogtemplates.h"

#include <array>

namespace {

using K = DlgItemKind;
constexpr unsigned kTab = DIF_TABSTOP;

constexpr std::array<DlgItemTemplate, 41> kItems{{
    {IDOK, K::DefPushButton, "OK", 4, 216, 84, 16, kTab},
    {IDC_CHECK_BABY_FOOD, K::AutoCheckBox, "Baby Food", 20, 33, 68, 10, kTab},
    {IDC_CHECK_BABY_FORMULA, K::AutoCheckBox, "Baby Formula", 20, 45, 68, 11, kTab},
    {IDC_CHECK_BATTERIES, K::AutoCheckBox, "Batteries for radios, flashlights, etc.", 20, 57, 132,
     12, kTab},
    {IDC_CHECK_BOOKS, K::AutoCheckBox, "Books, magazines & games", 20, 69, 108, 11, kTab},
    {IDC_CHECK_BOTTLED_WATER, K::AutoCheckBox, "Bottled water", 20, 81, 80, 9, kTab},
    {IDC_CHECK_CAN_OPENER, K::AutoCheckBox, "Can opener", 20, 93, 72, 8, kTab},
    {IDC_CHECK_CANDLES, K::AutoCheckBox, "Candles", 20, 105, 56, 9, kTab},
    {IDC_CHECK_DIAPERS, K::AutoCheckBox, "Disposable diapers", 20, 117, 76, 10, kTab},
    {IDC_CHECK_PLATES, K::AutoCheckBox, "Disposable plates, glasses & utensils", 20, 129, 132, 12,
     kTab},
    {IDC_CHECK_WASHCLOTHS, K::AutoCheckBox, "Disposable washcloths", 20, 142, 92, 11, kTab},
    {IDC_CHECK_FIRST_AID, K::AutoCheckBox, "First aid supplies", 20, 157, 75, 8, kTab},
    {IDC_CHECK_FLASHLIGHTS, K::AutoCheckBox, "Flashlights", 20, 169, 51, 12, kTab},
    {IDC_CHECK_FUEL, K::AutoCheckBox, "Fuel & fuel can", 20, 184, 68, 9, kTab},
    {IDC_CHECK_ICE_CHEST, K::AutoCheckBox, "Ice chest & ice", 156, 33, 83, 8, kTab},
    {IDC_STATIC, K::GroupBox, "Hurricane Shoping List", 16, 17, 227, 192, DIF_NONE},
    {IDC_CHECK_LAMP_OIL, K::AutoCheckBox, "Lamp oil", 156, 45, 70, 10, kTab},
    {IDC_CHECK_LANTERNS, K::AutoCheckBox, "Lanterns", 156, 57, 78, 10, kTab},
    {IDC_CHECK_MASKING_TAPE, K::AutoCheckBox, "Masking Tape", 156, 69, 61, 9, kTab},
    {IDC_CHECK_MATCHES, K::AutoCheckBox, "Matches", 156, 81, 64, 10, kTab},
    {IDC_CHECK_CLOCK, K::AutoCheckBox, "Non-electric clock", 156, 93, 80, 9, kTab},
    {IDC_CHECK_DROP_CLOTH, K::AutoCheckBox, "Plastic drop cloth", 156, 105, 77, 8, kTab},
    {IDC_CHECK_RADIO, K::AutoCheckBox, "Portable radio", 156, 117, 83, 8, kTab},
    {IDC_CHECK_MEDICINES, K::AutoCheckBox, "Prescription medicines", 156, 129, 84, 10, kTab},
    {IDC_CHECK_STERNO, K::AutoCheckBox, "Sterno", 156, 141, 64, 10, kTab},
    {IDC_CHECK_TOILETRIES, K::AutoCheckBox, "Toiletries", 156, 153, 72, 9, kTab},
    {IDC_STATIC, K::GroupBox, "Non-perishable Foods Such As:", 244, 17, 120, 192, DIF_NONE},
    {IDC_CHECK_MEATS, K::AutoCheckBox, "Canned meats & fish", 248, 33, 90, 8, kTab},
    {IDC_CHECK_FRUITS, K::AutoCheckBox, "Canned fruits & vegetables", 248, 45, 100, 8, kTab},
    {IDC_CHECK_SOUPS, K::AutoCheckBox, "Canned soups", 248, 57, 104, 9, kTab},
    {IDC_CHECK_PUDDINGS, K::AutoCheckBox, "Canned puddings", 248, 69, 103, 9, kTab},
    {IDC_CHECK_MILK, K::AutoCheckBox, "Canned, powered or shelf milk", 248, 81, 112, 9, kTab},
    {IDC_CHECK_DRIED_FRUIT, K::AutoCheckBox, "Dried fruit", 248, 93, 104, 8, kTab},
    {IDC_CHECK_DRINKS, K::AutoCheckBox, "Powered or packaged drinks", 248, 105, 106, 9, kTab},
    {IDC_CHECK_SNACKS, K::AutoCheckBox, "Cereal, cookies, & snacks", 248, 117, 96, 8, kTab},
    {IDC_CHECK_CONDIMENTS, K::AutoCheckBox, "Condiments", 248, 129, 105, 8, kTab},
    {IDC_CHECK_PEANUT_BUTTER, K::AutoCheckBox, "Peanut butter and jelly", 248, 141, 92, 8, kTab},
    {IDC_CHECK_COFFEE, K::AutoCheckBox, "Coffee and tea", 248, 153, 69, 8, kTab},
    {IDCANCEL, K::PushButton, "Cancel", 100, 216, 84, 16, kTab},
    {IDC_CHECK_RESET, K::PushButton, "Reset", 192, 216, 80, 16, kTab},
    {IDC_CHECK_HELP, K::PushButton, "Help", 280, 216, 84, 16, kTab},
}};

} // namespace

const DlgTemplate g_checkListTemplate{
    IDD_CHECK_LIST, "Check List", 375, 242, "MS Sans Serif", 8, kItems, {}};
