#pragma once

#include "platform/cmdtarget.h"
#include "platform/restypes.h"

#include <QMainWindow>
#include <map>
#include <memory>
#include <vector>

class CContextHelpMode;
class CDocument;
class CView;
class QAction;
class QMenu;
class QShortcut;
class QTimer;
class QVBoxLayout;

// The main window: menu, accelerators, control bars and the view. Commands
// from the menu, the keys and the toolbar all come through ExecuteCommand,
// which carries a command out only when its update handler enables it.
class CFrameWnd : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Builds the menu and accelerators, then calls OnCreate; false when
    // OnCreate returned -1 (the window is then not usable).
    bool LoadFrame(unsigned resourceId, const QString& title, const std::vector<MenuPopupDef>* menu,
                   const std::vector<AccelDef>* accels, const QIcon& icon);
    virtual int OnCreate();

    void SetActiveView(CView* view);
    CView* GetActiveView() const { return m_pActiveView; }
    CDocument* GetActiveDocument() const;

    // A bar docked at the bottom, under the view.
    void AddBottomBar(QWidget* bar);
    // The descendant window with a control id, or null.
    QWidget* GetDescendantWindow(unsigned id) const;
    // Lays out the bars and the view again after one was shown or hidden.
    void RecalcLayout();

    // "Title - Document".
    virtual void OnUpdateFrameTitle();

    // Carries the command out if it is enabled; returns whether it ran.
    bool ExecuteCommand(unsigned id);
    // Actions that send a command (menu items and toolbar buttons) are kept so
    // that the update handlers can set their state.
    void RegisterCommandAction(QAction* action, unsigned id);
    void UpdateCommandActions(const std::vector<QAction*>& actions);
    // Runs the update handlers of the toolbar buttons (done when idle).
    void UpdateToolbarButtons();
    // Runs the update handlers of one popup's items (done before it opens).
    void UpdateMenu(QMenu* menu);
    // The menu items of a command, in menu order.
    std::vector<QAction*> MenuActions(unsigned id) const;

    CContextHelpMode& ContextHelp() { return *m_contextHelp; }
    unsigned GetHelpContextId() const { return m_nIDHelp; }

    bool OnCmdMsg(unsigned id, CCmdUI* ui) override;
    const CommandMap* GetCommandMap() const override;

    // The framework's frame commands.
    void OnViewToolbar();
    void OnUpdateViewToolbar(CCmdUI* ui);
    void OnHelpIndex();
    void OnHelpUsing();
    void OnHelp();
    void OnContextHelp();

signals:
    // A command arrived from the menu, a key or a button, before it is
    // checked and carried out.
    void commandRequested(unsigned id);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu(const std::vector<MenuPopupDef>& menu);
    void BuildAccelerators(const std::vector<AccelDef>& accels);
    void UpdateRecentFileItems();

    QString m_strTitle;
    unsigned m_nIDHelp = 0;
    CView* m_pActiveView = nullptr;
    QWidget* m_central = nullptr;
    QVBoxLayout* m_centralLayout = nullptr;
    std::vector<std::pair<QAction*, unsigned>> m_menuActions;
    std::vector<std::pair<QAction*, unsigned>> m_barActions;
    std::vector<QAction*> m_recentActions;
    std::vector<QShortcut*> m_shortcuts;
    std::unique_ptr<CContextHelpMode> m_contextHelp;
    QTimer* m_idleTimer = nullptr;
};
