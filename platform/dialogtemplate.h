#pragma once

#include <span>

// A dialog template as data: the dialog's caption, size and font, and its
// controls in template order (which is also the tab order). Rectangles are in
// dialog units, converted to pixels from the dialog font when the dialog is built.

// Controls without an id of their own (labels, group boxes).
inline constexpr int IDC_STATIC = -1;

enum class DlgItemKind {
    PushButton,
    DefPushButton, // the dialog's default button: Enter presses it
    AutoRadioButton,
    AutoCheckBox,
    Edit,
    DropDownList, // a list without an edit field; its height is the dropped height
    Static,       // left-aligned text that wraps inside its rectangle
    GroupBox,
};

enum DlgItemFlag : unsigned {
    DIF_NONE = 0,
    DIF_TABSTOP = 1u << 0,     // reached with Tab
    DIF_GROUP = 1u << 1,       // starts a group of radio buttons
    DIF_AUTOHSCROLL = 1u << 2, // an edit box that scrolls instead of stopping at its width
    DIF_VSCROLL = 1u << 3,     // a list with a vertical scroll bar
    DIF_BORDER = 1u << 4,
};

struct DlgItemTemplate {
    int id;
    DlgItemKind kind;
    const char* text;
    int x, y, cx, cy;
    unsigned flags;
};

// Strings a drop-down list is filled with when the dialog is created.
struct DlgListInit {
    int id;
    std::span<const char* const> strings;
};

struct DlgTemplate {
    int id;
    const char* caption;
    int cx, cy;
    const char* fontFace;
    int pointSize;
    std::span<const DlgItemTemplate> items;
    std::span<const DlgListInit> lists;
};
