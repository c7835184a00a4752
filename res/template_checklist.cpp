#include "res/dialogtemplates.h"

#include <array>

namespace {

using K = DlgItemKind;
constexpr unsigned kTab = DIF_TABSTOP;

constexpr std::array<DlgItemTemplate, 41> kItems{{
    {1, K::DefPushButton, "OK", 4, 216, 84, 16, kTab},
    {1000, K::AutoCheckBox, "Baby Food", 20, 33, 68, 10, kTab},
    {1001, K::AutoCheckBox, "Baby Formula", 20, 45, 68, 11, kTab},
    {1002, K::AutoCheckBox, "Batteries for radios, flashlights, etc.", 20, 57, 132, 12, kTab},
    {1003, K::AutoCheckBox, "Books, magazines & games", 20, 69, 108, 11, kTab},
    {1004, K::AutoCheckBox, "Bottled water", 20, 81, 80, 9, kTab},
    {1005, K::AutoCheckBox, "Can opener", 20, 93, 72, 8, kTab},
    {1006, K::AutoCheckBox, "Candles", 20, 105, 56, 9, kTab},
    {1007, K::AutoCheckBox, "Disposable diapers", 20, 117, 76, 10, kTab},
    {1008, K::AutoCheckBox, "Disposable plates, glasses & utensils", 20, 129, 132, 12, kTab},
    {1009, K::AutoCheckBox, "Disposable washcloths", 20, 142, 92, 11, kTab},
    {1010, K::AutoCheckBox, "First aid supplies", 20, 157, 75, 8, kTab},
    {1011, K::AutoCheckBox, "Flashlights", 20, 169, 51, 12, kTab},
    {1012, K::AutoCheckBox, "Fuel & fuel can", 20, 184, 68, 9, kTab},
    {1013, K::AutoCheckBox, "Ice chest & ice", 156, 33, 83, 8, kTab},
    {IDC_STATIC, K::GroupBox, "Hurricane Shoping List", 16, 17, 227, 192, DIF_NONE},
    {1014, K::AutoCheckBox, "Lamp oil", 156, 45, 70, 10, kTab},
    {1015, K::AutoCheckBox, "Lanterns", 156, 57, 78, 10, kTab},
    {1016, K::AutoCheckBox, "Masking Tape", 156, 69, 61, 9, kTab},
    {1017, K::AutoCheckBox, "Matches", 156, 81, 64, 10, kTab},
    {1018, K::AutoCheckBox, "Non-electric clock", 156, 93, 80, 9, kTab},
    {1019, K::AutoCheckBox, "Plastic drop cloth", 156, 105, 77, 8, kTab},
    {1020, K::AutoCheckBox, "Portable radio", 156, 117, 83, 8, kTab},
    {1021, K::AutoCheckBox, "Prescription medicines", 156, 129, 84, 10, kTab},
    {1022, K::AutoCheckBox, "Sterno", 156, 141, 64, 10, kTab},
    {1023, K::AutoCheckBox, "Toiletries", 156, 153, 72, 9, kTab},
    {IDC_STATIC, K::GroupBox, "Non-perishable Foods Such As:", 244, 17, 120, 192, DIF_NONE},
    {1024, K::AutoCheckBox, "Canned meats & fish", 248, 33, 90, 8, kTab},
    {1025, K::AutoCheckBox, "Canned fruits & vegetables", 248, 45, 100, 8, kTab},
    {1026, K::AutoCheckBox, "Canned soups", 248, 57, 104, 9, kTab},
    {1027, K::AutoCheckBox, "Canned puddings", 248, 69, 103, 9, kTab},
    {1028, K::AutoCheckBox, "Canned, powered or shelf milk", 248, 81, 112, 9, kTab},
    {1029, K::AutoCheckBox, "Dried fruit", 248, 93, 104, 8, kTab},
    {1030, K::AutoCheckBox, "Powered or packaged drinks", 248, 105, 106, 9, kTab},
    {1031, K::AutoCheckBox, "Cereal, cookies, & snacks", 248, 117, 96, 8, kTab},
    {1032, K::AutoCheckBox, "Condiments", 248, 129, 105, 8, kTab},
    {1033, K::AutoCheckBox, "Peanut butter and jelly", 248, 141, 92, 8, kTab},
    {1034, K::AutoCheckBox, "Coffee and tea", 248, 153, 69, 8, kTab},
    {2, K::PushButton, "Cancel", 100, 216, 84, 16, kTab},
    {1035, K::PushButton, "Reset", 192, 216, 80, 16, kTab},
    {1069, K::PushButton, "Help", 280, 216, 84, 16, kTab},
}};

} // namespace

const DlgTemplate g_checkListTemplate{
    IDD_CHECK_LIST, "Check List", 375, 242, "MS Sans Serif", 8, kItems, {}};
