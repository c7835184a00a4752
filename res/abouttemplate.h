#pragma once

#include <array>

// Template 100, the about box, in dialog units of its 8-point font.
struct AboutItemDef {
    enum Kind { Icon, Text, Button, Frame };
    Kind kind;
    unsigned id;      // control id; 1 is OK, 0xFFFF a static item
    const char* text; // the text, or the icon's picture for an Icon
    int x, y, cx, cy;
};

struct AboutTemplateDef {
    const char* caption;
    const char* fontName;
    int pointSize;
    int cx, cy;
};

inline constexpr int kAboutItemCount = 11;

extern const AboutTemplateDef g_aboutTemplate;
extern const std::array<AboutItemDef, kAboutItemCount> g_aboutItems;
