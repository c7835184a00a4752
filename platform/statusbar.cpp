#include "platform/statusbar.h"

#include "platform/ctrlid.h"
#include "platform/framewnd.h"
#include "platform/frameworkids.h"

#include <QHBoxLayout>
#include <QLabel>

CStatusBar::CStatusBar() {
    // The bottom-bar look: a line above, the panes sunken.
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(2);
}

bool CStatusBar::Create(CFrameWnd* parent, unsigned id) {
    if (!parent)
        return false;
    setObjectName("statusbar");
    SetDlgCtrlID(this, id);
    parent->AddBottomBar(this);
    setVisible(true);
    return true;
}

bool CStatusBar::SetIndicators(const unsigned* ids, int count) {
    for (PaneInfo& pane : m_panes)
        delete pane.label;
    m_panes.clear();
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(0);
        m_layout->addWidget(label, 0);
        m_panes.push_back({ids ? ids[i] : ID_SEPARATOR, SBPS_NORMAL, 0, label});
    }
    return true;
}

void CStatusBar::SetPaneInfo(int index, unsigned id, unsigned style, int width) {
    if (index < 0 || index >= GetCount())
        return;
    PaneInfo& pane = m_panes[index];
    pane.id = id;
    pane.style = style;
    pane.width = width;
    if (style & SBPS_STRETCH) {
        pane.label->setMinimumWidth(width);
        pane.label->setMaximumWidth(QWIDGETSIZE_MAX);
        m_layout->setStretchFactor(pane.label, 1);
    } else {
        pane.label->setFixedWidth(width);
        m_layout->setStretchFactor(pane.label, 0);
    }
}

void CStatusBar::GetPaneInfo(int index, unsigned& id, unsigned& style, int& width) const {
    if (index < 0 || index >= GetCount())
        return;
    id = m_panes[index].id;
    style = m_panes[index].style;
    width = m_panes[index].width;
}

bool CStatusBar::SetPaneText(int index, const QString& text, bool update) {
    if (index < 0 || index >= GetCount())
        return false;
    m_panes[index].label->setText(text);
    if (update)
        m_panes[index].label->update();
    return true;
}

QString CStatusBar::GetPaneText(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[index].label->text() : QString();
}

QLabel* CStatusBar::Pane(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[index].label : nullptr;
}

void CStatusBar::UpdateWindow() {
    repaint();
}
