#pragma once

#include "platform/framewnd.h"
#include "platform/statusbar.h"
#include "platform/toolbar.h"

// The main window: toolbar, six-pane status bar and the display switches.
class CMainFrame : public CFrameWnd {
    Q_OBJECT
public:
    CMainFrame();

    int OnCreate() override;
    const CommandMap* GetCommandMap() const override;

    CStatusBar& StatusBar() { return m_wndStatusBar; }
    CToolBar& ToolBar() { return m_wndToolBar; }

    void OnGrid();
    void OnUpdateGrid(CCmdUI* ui);
    void OnLabelsCities();
    void OnUpdateLabelsCities(CCmdUI* ui);
    void OnDrawPath();
    void OnUpdateDrawPath(CCmdUI* ui);
    void OnViewStatusBar();
    void OnUpdateViewStatusBar(CCmdUI* ui);

private:
    // Repaints the view with the new setting, without erasing.
    void InvalidateClient();

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
};
