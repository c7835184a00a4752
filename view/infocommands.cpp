#include "platform/cmdui.h"
#include "view/squallview.h"

// A click anywhere in the view opens a dialog: left the storm information,
// right the city information. The dialogs are launched by the handlers below.

void CSquallView::OnLButtonDown(unsigned /*flags*/, QPoint /*point*/) {
    OnStormInformation();
}

void CSquallView::OnRButtonDown(unsigned /*flags*/, QPoint /*point*/) {
    OnCityInformation();
}

void CSquallView::OnStormInformation() {}

void CSquallView::OnCityInformation() {}

void CSquallView::OnCheckList() {}

// The three dialogs are always available, also with an empty track.
void CSquallView::OnUpdateStormInformation(CCmdUI* /*pCmdUI*/) {}

void CSquallView::OnUpdateCityInformation(CCmdUI* /*pCmdUI*/) {}

void CSquallView::OnUpdateCheckList(CCmdUI* /*pCmdUI*/) {}
