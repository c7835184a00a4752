#pragma once

// Command and control identifiers that the framework itself defines. They are
// plain constants so that the resource tables can name them without Qt.

// Answers of a message box and of a modal dialog; IDOK and IDCANCEL are also the
// control ids of a dialog's OK and Cancel buttons.
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

inline constexpr unsigned ID_SEPARATOR = 0; // a gap in a toolbar, a line in a menu

inline constexpr unsigned ID_FILE_NEW = 0xE100;
inline constexpr unsigned ID_FILE_OPEN = 0xE101;
inline constexpr unsigned ID_FILE_CLOSE = 0xE102;
inline constexpr unsigned ID_FILE_SAVE = 0xE103;
inline constexpr unsigned ID_FILE_SAVE_AS = 0xE104;
inline constexpr unsigned ID_FILE_PRINT_SETUP = 0xE106;
inline constexpr unsigned ID_FILE_PRINT = 0xE107;
inline constexpr unsigned ID_FILE_PRINT_PREVIEW = 0xE108;
inline constexpr unsigned ID_FILE_MRU_FILE1 = 0xE110;
inline constexpr unsigned ID_FILE_MRU_FILE2 = 0xE111;
inline constexpr unsigned ID_FILE_MRU_FILE3 = 0xE112;
inline constexpr unsigned ID_FILE_MRU_FILE4 = 0xE113;

inline constexpr unsigned ID_EDIT_COPY = 0xE122;
inline constexpr unsigned ID_EDIT_CUT = 0xE123;
inline constexpr unsigned ID_EDIT_PASTE = 0xE125;
inline constexpr unsigned ID_EDIT_UNDO = 0xE12B;

inline constexpr unsigned ID_APP_ABOUT = 0xE140;
inline constexpr unsigned ID_APP_EXIT = 0xE141;
inline constexpr unsigned ID_HELP_INDEX = 0xE142;
inline constexpr unsigned ID_HELP_USING = 0xE143;
inline constexpr unsigned ID_CONTEXT_HELP = 0xE144;
inline constexpr unsigned ID_HELP = 0xE145;
inline constexpr unsigned ID_DEFAULT_HELP = 0xE146;

inline constexpr unsigned ID_NEXT_PANE = 0xE150;
inline constexpr unsigned ID_PREV_PANE = 0xE151;

inline constexpr unsigned ID_VIEW_TOOLBAR = 0xE800;
inline constexpr unsigned ID_VIEW_STATUS_BAR = 0xE801;

inline constexpr unsigned AFX_IDW_TOOLBAR = 0xE800;
inline constexpr unsigned AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr unsigned AFX_IDW_PANE_FIRST = 0xE900;

inline constexpr unsigned AFX_IDS_APP_TITLE = 0xE000;

// Help context numbers: a command's topic is HID_BASE_COMMAND + its id, a
// window's (the main frame's) HID_BASE_RESOURCE + its resource id.
inline constexpr unsigned HID_BASE_COMMAND = 0x10000;
inline constexpr unsigned HID_BASE_RESOURCE = 0x20000;

// Status-bar pane styles.
inline constexpr unsigned SBPS_NORMAL = 0x0000;
inline constexpr unsigned SBPS_NOBORDERS = 0x0100;
inline constexpr unsigned SBPS_POPOUT = 0x0200;
inline constexpr unsigned SBPS_DISABLED = 0x0400;
inline constexpr unsigned SBPS_STRETCH = 0x0800;
