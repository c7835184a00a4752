#include "dialogs/checklistdlg.h"
#include "dialogs/cityinfodlg.h"
#include "dialogs/storminfodlg.h"
#include "model/coordinfo.h"
#include "platform/cmdui.h"
#include "platform/document.h"
#include "platform/messagebox.h"
#include "view/paintflags.h"
#include "view/squallview.h"

// A click anywhere in the view opens a dialog: left the storm information,
// right the city information. No position is taken from the click.

void CSquallView::OnLButtonDown(unsigned /*flags*/, QPoint /*point*/) {
    OnStormInformation();
}

void CSquallView::OnRButtonDown(unsigned /*flags*/, QPoint /*point*/) {
    OnCityInformation();
}

void CSquallView::OnStormInformation() {
    // No parent: the dialog is owned by the main window.
    CStormInfoDlg dialog;
    // While the dialog edits the track, paints show the copy it took.
    g_dialogOpen = 1;
    const int result = dialog.DoModal();
    g_dialogOpen = 0;
    if (result == IDOK) {
        if (dialog.m_bChanged == 1 && GetDocument())
            GetDocument()->SetModifiedFlag(true);
        // The symbol on screen may stand on a record of the copy, which the
        // dialog frees; the repaint draws the whole map afresh.
        g_lastSymbolRecord = nullptr;
        g_skipMapOnce = 0;
        RequestRepaint();
    } else if (result == IDCANCEL) {
        // The restored copy of the record whose symbol is on screen.
        g_lastSymbolRecord = g_currentRecord;
    }
}

void CSquallView::OnCityInformation() {
    CCityInfoDlg dialog;
    if (dialog.DoModal() != IDCANCEL)
        RequestRepaint();
}

void CSquallView::OnCheckList() {
    CCheckListDlg dialog;
    dialog.DoModal();
}

// The three dialogs are always available, also with an empty track.
void CSquallView::OnUpdateStormInformation(CCmdUI* /*pCmdUI*/) {}

void CSquallView::OnUpdateCityInformation(CCmdUI* /*pCmdUI*/) {}

void CSquallView::OnUpdateCheckList(CCmdUI* /*pCmdUI*/) {}
