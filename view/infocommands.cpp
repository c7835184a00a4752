#include "model/coordinfo.h"
#include "platform/cmdui.h"
#include "platform/document.h"
#include "platform/messagebox.h"
#include "view/infodialoglauncher.h"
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
    if (!m_infoDialogs)
        return;
    bool changed = false;
    // While the dialog edits the track, paints show the copy it took.
    g_dialogOpen = 1;
    const int result = m_infoDialogs->RunStormInformation(changed);
    g_dialogOpen = 0;
    if (result == IDOK) {
        if (changed && GetDocument())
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
    if (m_infoDialogs && m_infoDialogs->RunCityInformation() != IDCANCEL)
        RequestRepaint();
}

void CSquallView::OnCheckList() {
    if (m_infoDialogs)
        m_infoDialogs->RunCheckList();
}

// The three dialogs are always available, also with an empty track.
void CSquallView::OnUpdateStormInformation(CCmdUI* /*pCmdUI*/) {}

void CSquallView::OnUpdateCityInformation(CCmdUI* /*pCmdUI*/) {}

void CSquallView::OnUpdateCheckList(CCmdUI* /*pCmdUI*/) {}
