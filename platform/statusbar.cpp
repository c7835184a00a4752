#include "platform/statusbar.h"

#include "platform/ctrlid.h"
#include "platform/framewnd.h"
#include "platform/frameworkids.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace {

constexpr auto kPaneFrame = QFrame::Panel | QFrame::Sunken;

} // namespace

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
        label->setFrameStyle(kPaneFrame);
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(0);
        m_layout->addWidget(label, 0);
        m_panes.push_back({ids ? ids[i] : ID_SEPARATOR, SBPS_NORMAL, 0, label, {}});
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
    FitPanes();
}

void CStatusBar::SetPaneLongestTexts(const std::vector<QStringList>& texts) {
    for (std::size_t i = 0; i < m_panes.size(); ++i)
        m_panes[i].longest = i < texts.size() ? texts[i] : QStringList();
    FitPanes();
}

void CStatusBar::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FitPanes();
}

void CStatusBar::FitPanes() {
    // What a pane needs is measured on a label dressed as the panes are: the
    // text's width in the pane's font plus the sunken frame and the indent.
    double scale = 1.0;
    for (const PaneInfo& pane : m_panes) {
        if (pane.width <= 0)
            continue;
        QLabel probe;
        probe.setFrameStyle(kPaneFrame);
        probe.setTextFormat(Qt::PlainText);
        probe.setFont(pane.label->font());
        for (const QString& text : pane.longest) {
            probe.setText(text);
            scale = std::max(scale, static_cast<double>(probe.sizeHint().width()) / pane.width);
        }
    }
    m_scale = scale;
    for (PaneInfo& pane : m_panes) {
        const int width = static_cast<int>(std::ceil(pane.width * scale));
        if (pane.style & SBPS_STRETCH) {
            pane.label->setMinimumWidth(width);
            pane.label->setMaximumWidth(QWIDGETSIZE_MAX);
            m_layout->setStretchFactor(pane.label, 1);
        } else {
            pane.label->setFixedWidth(width);
            m_layout->setStretchFactor(pane.label, 0);
        }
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
