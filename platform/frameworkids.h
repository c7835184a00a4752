#pragma once

// Command and control identifiers that the framework itself defines. They are
// plain constants so that the resource tables can name them without Qt.
enum : unsigned {
    ID_SEPARATOR = 0, // a gap in a toolbar, a line in a menu

    ID_FILE_NEW = 0xE100,
    ID_FILE_OPEN = 0xE101,
    ID_FILE_CLOSE = 0xE102,
    ID_FILE_SAVE = 0xE103,
    ID_FILE_SAVE_AS = 0xE104,
    ID_FILE_PRINT_SETUP = 0xE106,
    ID_FILE_PRINT = 0xE107,
    ID_FILE_PRINT_PREVIEW = 0xE108,
    ID_FILE_MRU_FILE1 = 0xE110,
    ID_FILE_MRU_FILE2 = 0xE111,
    ID_FILE_MRU_FILE3 = 0xE112,
    ID_FILE_MRU_FILE4 = 0xE113,

    ID_EDIT_COPY = 0xE122,
    ID_EDIT_CUT = 0xE123,
    ID_EDIT_PASTE = 0xE125,
    ID_EDIT_UNDO = 0xE12B,

    ID_APP_ABOUT = 0xE140,
    ID_APP_EXIT = 0xE141,
    ID_HELP_INDEX = 0xE142,
    ID_HELP_USING = 0xE143,
    ID_CONTEXT_HELP = 0xE144,
    ID_HELP = 0xE145,
    ID_DEFAULT_HELP = 0xE146,

    ID_NEXT_PANE = 0xE150,
    ID_PREV_PANE = 0xE151,

    ID_VIEW_TOOLBAR = 0xE800,
    ID_VIEW_STATUS_BAR = 0xE801,

    AFX_IDW_TOOLBAR = 0xE800,
    AFX_IDW_STATUS_BAR = 0xE801,
    AFX_IDW_PANE_FIRST = 0xE900,

    AFX_IDS_APP_TITLE = 0xE000,

    // Help context numbers: a command's topic is HID_BASE_COMMAND + its id, a
    // window's (the main frame's) HID_BASE_RESOURCE + its resource id.
    HID_BASE_COMMAND = 0x10000,
    HID_BASE_RESOURCE = 0x20000,
};

// Status-bar pane styles.
enum : unsigned {
    SBPS_NORMAL = 0x0000,
    SBPS_NOBORDERS = 0x0100,
    SBPS_POPOUT = 0x0200,
    SBPS_DISABLED = 0x0400,
    SBPS_STRETCH = 0x0800,
};
