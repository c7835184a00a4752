#include "app/mainframe.h"

#include "platform/cmdui.h"
#include "platform/view.h"
#include "res/resource.h"
#include "res/toolbartable.h"
#include "view/displayswitches.h"
#include "view/statustext.h"

#include <array>

namespace {

struct PaneDef {
    unsigned style;
    int width;
};

// Storm type, latitude, longitude, wind speed, date, time.
constexpr std::array<PaneDef, 6> kPanes = {{
    {SBPS_STRETCH, 100},
    {SBPS_NORMAL, 100},
    {SBPS_NORMAL, 100},
    {SBPS_NORMAL, 75},
    {SBPS_NORMAL, 100},
    {SBPS_NORMAL, 115},
}};

// 1 becomes 0; any other value becomes 1.
void ToggleSwitch(std::int16_t& value) {
    value = value == 1 ? 0 : 1;
}

void SetSwitchCheck(CCmdUI* ui, std::int16_t value) {
    ui->Enable(true);
    ui->SetCheck(value == 1 ? 1 : 0);
}

} // namespace

CMainFrame::CMainFrame() = default;

int CMainFrame::OnCreate() {
    if (CFrameWnd::OnCreate() == -1)
        return -1;
    if (!m_wndToolBar.Create(this, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadBitmap(":/pictures/toolbar.png") ||
        !m_wndToolBar.SetButtons(g_toolbarButtons.data(), kToolbarEntries, g_toolbarNames.data()))
        return -1;
    if (!m_wndStatusBar.Create(this, STATUS_BAR_ID) ||
        !m_wndStatusBar.SetIndicators(nullptr, static_cast<int>(kPanes.size())))
        return -1;
    for (int i = 0; i < static_cast<int>(kPanes.size()); ++i)
        m_wndStatusBar.SetPaneInfo(i, 0, kPanes[i].style, kPanes[i].width);
    // The widths were chosen for a smaller system font: keep their proportions
    // but let every pane hold its widest text in the font in use.
    std::vector<QStringList> widest;
    for (const std::vector<std::string>& texts : WidestStatusPaneTexts()) {
        QStringList list;
        for (const std::string& text : texts)
            list.push_back(QString::fromStdString(text));
        widest.push_back(list);
    }
    m_wndStatusBar.SetPaneLongestTexts(widest);
    return 0;
}

const CommandMap* CMainFrame::GetCommandMap() const {
    static const CommandMap map{
        CFrameWnd::GetCommandMap(),
        {
            OnCommand<CMainFrame>(ID_PREF_GRID, &CMainFrame::OnGrid, &CMainFrame::OnUpdateGrid),
            OnCommand<CMainFrame>(ID_PREF_LABELS_CITIES, &CMainFrame::OnLabelsCities,
                                  &CMainFrame::OnUpdateLabelsCities),
            OnCommand<CMainFrame>(ID_PREF_DRAW_PATH, &CMainFrame::OnDrawPath,
                                  &CMainFrame::OnUpdateDrawPath),
            OnCommand<CMainFrame>(ID_VIEW_STATUS_BAR, &CMainFrame::OnViewStatusBar,
                                  &CMainFrame::OnUpdateViewStatusBar),
            OnCommand<CFrameWnd>(ID_HELP_INDEX, &CFrameWnd::OnHelpIndex),
            OnCommand<CFrameWnd>(ID_HELP_USING, &CFrameWnd::OnHelpUsing),
            OnCommand<CFrameWnd>(ID_HELP, &CFrameWnd::OnHelp),
            OnCommand<CFrameWnd>(ID_CONTEXT_HELP, &CFrameWnd::OnContextHelp),
            OnCommand<CFrameWnd>(ID_DEFAULT_HELP, &CFrameWnd::OnHelpIndex),
        }};
    return &map;
}

void CMainFrame::InvalidateClient() {
    if (CView* view = GetActiveView())
        view->Invalidate(false);
}

void CMainFrame::OnGrid() {
    ToggleSwitch(g_showGrid);
    InvalidateClient();
}

void CMainFrame::OnUpdateGrid(CCmdUI* ui) {
    SetSwitchCheck(ui, g_showGrid);
}

void CMainFrame::OnLabelsCities() {
    ToggleSwitch(g_showLabelsAndCities);
    InvalidateClient();
}

void CMainFrame::OnUpdateLabelsCities(CCmdUI* ui) {
    SetSwitchCheck(ui, g_showLabelsAndCities);
}

void CMainFrame::OnDrawPath() {
    ToggleSwitch(g_drawPath);
    InvalidateClient();
}

void CMainFrame::OnUpdateDrawPath(CCmdUI* ui) {
    SetSwitchCheck(ui, g_drawPath);
}

void CMainFrame::OnViewStatusBar() {
    QWidget* bar = GetDescendantWindow(STATUS_BAR_ID);
    if (!bar)
        return;
    bar->setVisible(!bar->isVisibleTo(this));
    RecalcLayout();
}

void CMainFrame::OnUpdateViewStatusBar(CCmdUI* ui) {
    if (QWidget* bar = GetDescendantWindow(STATUS_BAR_ID))
        ui->SetCheck(bar->isVisibleTo(this) ? 1 : 0);
}
