#include "dialogs/confirmdeletedlg.h"

#include "res/dialogtemplates.h"

CConfirmDeleteDlg::CConfirmDeleteDlg(QWidget* parent) : CDialog(g_confirmDeleteTemplate, parent) {}
