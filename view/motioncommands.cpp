#include "model/coordinfo.h"
#include "platform/cmdui.h"
#include "view/paintflags.h"
#include "view/squallview.h"

// Each handler only changes state and asks for a repaint; the paint that
// follows leaves the map picture alone and moves the symbol.

void CSquallView::OnMotionFirst() {
    if (!g_currentRecord || !g_currentRecord->prev)
        return;
    g_skipMapOnce = 1;
    g_currentRecord = g_currentRecord->head;
    RequestRepaint();
}

void CSquallView::OnMotionPrev() {
    if (!g_currentRecord || !g_currentRecord->prev)
        return;
    g_skipMapOnce = 1;
    g_currentRecord = g_currentRecord->prev;
    RequestRepaint();
}

void CSquallView::OnMotionNext() {
    if (!g_currentRecord || !g_currentRecord->next)
        return;
    g_skipMapOnce = 1;
    g_currentRecord = g_currentRecord->next;
    RequestRepaint();
}

void CSquallView::OnMotionLast() {
    if (!g_currentRecord || !g_currentRecord->next)
        return;
    g_skipMapOnce = 1;
    while (g_currentRecord->next)
        g_currentRecord = g_currentRecord->next;
    RequestRepaint();
}

void CSquallView::OnMotionAnimation() {
    // The menu, key and button are disabled without a track; a command that
    // still arrives draws nothing and leaves no flag behind.
    if (!g_currentRecord)
        return;
    g_animateRequested = 1;
    g_skipMapOnce = 1;
    RequestRepaint();
}

void CSquallView::OnRotateStorm() {
    m_bRotateStorm = m_bRotateStorm == 1 ? 0 : 1;
    RequestRepaint();
}

void CSquallView::OnShrinkGrow() {
    g_shrinkAndGrow = g_shrinkAndGrow == 1 ? 0 : 1;
    g_skipNextPaint = 1;
    RequestRepaint();
}

void CSquallView::OnUpdateMotionFirst(CCmdUI* pCmdUI) {
    pCmdUI->Enable(g_currentRecord != nullptr);
}

void CSquallView::OnUpdateMotionPrev(CCmdUI* pCmdUI) {
    pCmdUI->Enable(g_currentRecord && g_currentRecord->prev);
}

void CSquallView::OnUpdateMotionNext(CCmdUI* pCmdUI) {
    pCmdUI->Enable(g_currentRecord && g_currentRecord->next);
}

void CSquallView::OnUpdateMotionLast(CCmdUI* pCmdUI) {
    pCmdUI->Enable(g_currentRecord != nullptr);
}

void CSquallView::OnUpdateMotionAnimation(CCmdUI* pCmdUI) {
    if (!g_currentRecord)
        pCmdUI->Enable(false);
}

void CSquallView::OnUpdateRotateStorm(CCmdUI* pCmdUI) {
    pCmdUI->Enable(true);
    pCmdUI->SetCheck(m_bRotateStorm == 1 ? 1 : 0);
}

void CSquallView::OnUpdateShrinkGrow(CCmdUI* pCmdUI) {
    pCmdUI->Enable(true);
    pCmdUI->SetCheck(g_shrinkAndGrow == 1 ? 1 : 0);
}
