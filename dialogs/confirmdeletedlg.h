#pragma once

#include "platform/dialog.h"

// "Are you sure?" before a coordinate or a city is deleted: Yes gives IDOK,
// No, Escape and the close box IDCANCEL.
class CConfirmDeleteDlg : public CDialog {
public:
    explicit CConfirmDeleteDlg(QWidget* parent = nullptr);
};
