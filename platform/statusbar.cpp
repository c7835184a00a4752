#include "platform/statusbar.h"

#include "platform/ctrlid.h"
#include "platform/framewnd.h"
#include "platform/frameworkids.h"
#include "platform/screenwidth.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace {

constexpr auto kPaneFrame = QFrame::Panel | QFrame::Sunken;
// Type is made smaller in these steps, and no smaller than this.
constexpr double kPointStep = 0.25;
constexpr double kSmallestPoints = 6.0;
constexpr int kSmallestPixels = 8;

QFont SmallerType(QFont type) {
    if (type.pointSizeF() > 0)
        type.setPointSizeF(type.pointSizeF() - kPointStep);
    else
        type.setPixelSize(type.pixelSize() - 1);
    return type;
}

bool IsLegible(const QFont& type) {
    return type.pointSizeF() > 0 ? type.pointSizeF() >= kSmallestPoints
                                 : type.pixelSize() >= kSmallestPixels;
}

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

double CStatusBar::ScaleNeeded(const QFont& type) const {
    // What a pane needs is measured on a label dressed as the panes are: the
    // text's width in the pane's font plus the sunken frame and the indent.
    double scale = 0.0;
    QLabel probe;
    probe.setFrameStyle(kPaneFrame);
    probe.setTextFormat(Qt::PlainText);
    probe.setFont(type);
    for (const PaneInfo& pane : m_panes) {
        if (pane.width <= 0)
            continue;
        for (const QString& text : pane.longest) {
            probe.setText(text);
            scale = std::max(scale, static_cast<double>(probe.sizeHint().width()) / pane.width);
        }
    }
    return scale;
}

int CStatusBar::BarWidth(double scale) const {
    int width = 2 * frameWidth() + m_layout->contentsMargins().left() +
                m_layout->contentsMargins().right() +
                m_layout->spacing() * std::max(0, GetCount() - 1);
    for (const PaneInfo& pane : m_panes)
        width += static_cast<int>(std::ceil(std::max(0, pane.width) * scale));
    return width;
}

void CStatusBar::FitPanes() {
    // The panes keep the proportions of their widths and grow together until
    // each holds its longest text; on a screen too narrow for that, their type
    // gets smaller first, so that the window never needs more than the screen.
    QFont type = font();
    double scale = std::max(1.0, ScaleNeeded(type));
    const int room = AvailableScreenWidth(this);
    if (room > 0 && BarWidth(scale) > room) {
        for (QFont smaller = SmallerType(type); IsLegible(smaller);
             smaller = SmallerType(smaller)) {
            type = smaller;
            scale = std::max(1.0, ScaleNeeded(type));
            if (BarWidth(scale) <= room)
                break;
        }
    }
    m_scale = scale;
    for (PaneInfo& pane : m_panes) {
        pane.label->setFont(type);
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
    if (room > 0)
        GiveWay(room);
}

void CStatusBar::GiveWay(int room) {
    // Narrower still, the stretching pane gives way first, then the others
    // shrink together below their texts.
    m_layout->invalidate();
    int over = minimumSizeHint().width() - room;
    for (PaneInfo& pane : m_panes) {
        if (over <= 0)
            return;
        if (pane.style & SBPS_STRETCH) {
            // A minimum of 0 would mean none: the label's own, as wide as its text.
            const int width = pane.label->minimumWidth();
            const int shrunk = std::max(1, width - over);
            pane.label->setMinimumWidth(shrunk);
            over -= width - shrunk;
        }
    }
    if (over <= 0)
        return;
    int fixed = 0;
    for (const PaneInfo& pane : m_panes)
        if (!(pane.style & SBPS_STRETCH))
            fixed += pane.label->minimumWidth();
    if (fixed <= 0)
        return;
    const double keep = std::max(0.0, static_cast<double>(fixed - over) / fixed);
    m_scale *= keep;
    for (PaneInfo& pane : m_panes)
        if (!(pane.style & SBPS_STRETCH))
            pane.label->setFixedWidth(
                static_cast<int>(std::floor(pane.label->minimumWidth() * keep)));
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
