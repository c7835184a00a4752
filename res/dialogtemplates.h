#pragma once

#include "platform/dialogtemplate.h"

// The dialog templates of the information dialogs, by resource id.
inline constexpr int IDD_STORM_INFO = 107;
inline constexpr int IDD_CONFIRM_DELETE = 124;
inline constexpr int IDD_CITY_INFO = 141;
inline constexpr int IDD_CHECK_LIST = 157;

extern const DlgTemplate g_stormInfoTemplate;
extern const DlgTemplate g_confirmDeleteTemplate;
extern const DlgTemplate g_cityInfoTemplate;
extern const DlgTemplate g_checkListTemplate;
