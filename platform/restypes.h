#pragma once

#include <vector>

// The shapes of the menu, accelerator and toolbar tables kept in res/.

// A menu line; an item whose text is null is a separator.
struct MenuItemDef {
    const char* text;
    unsigned id;
};

struct MenuPopupDef {
    const char* text;
    std::vector<MenuItemDef> items;
};

// A key in the portable text form ("Ctrl+A", "Down", "Shift+F1") and the
// command it sends.
struct AccelDef {
    const char* key;
    unsigned id;
};

// A help topic: the context number that reaches it (HID_BASE_COMMAND plus a
// command id, for instance), the file under ":/help/" and its title.
struct HelpTopicDef {
    unsigned context;
    const char* file;
    const char* title;
};
