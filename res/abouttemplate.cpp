#include "res/abouttemplate.h"

#include "platform/frameworkids.h"
#include "res/controlids.h"

const AboutTemplateDef g_aboutTemplate = {"About Galeplot", "System", 8, 217, 143};

const std::array<AboutItemDef, kAboutItemCount> g_aboutItems = {{
    {AboutItemDef::Icon, 0xFFFF, ":/pictures/galeplot-about.png", 11, 12, 20, 20},
    {AboutItemDef::Text, 0xFFFF, "Galeplot", 40, 10, 119, 8},
    {AboutItemDef::Text, 0xFFFF, "Storm Tracking Application", 40, 22, 119, 8},
    {AboutItemDef::Text, 0xFFFF, "Version 1.0", 40, 34, 119, 8},
    {AboutItemDef::Button, IDOK, "OK", 176, 6, 32, 14},
    {AboutItemDef::Frame, 0xFFFF, "", 7, 52, 203, 84},
    {AboutItemDef::Text, IDC_ABOUT_LINE1, "", 14, 64, 189, 10},
    {AboutItemDef::Text, IDC_ABOUT_LINE1 + 1, "", 14, 78, 189, 10},
    {AboutItemDef::Text, IDC_ABOUT_LINE1 + 2, "", 14, 92, 189, 10},
    {AboutItemDef::Text, IDC_ABOUT_LINE1 + 3, "", 14, 106, 189, 10},
    {AboutItemDef::Text, IDC_ABOUT_LINE1 + 4, "", 14, 120, 189, 10},
}};
