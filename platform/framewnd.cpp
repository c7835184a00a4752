#include "platform/framewnd.h"

#include "platform/cmdui.h"
#include "platform/contexthelp.h"
#include "platform/ctrlid.h"
#include "platform/document.h"
#include "platform/frameworkids.h"
#include "platform/helpviewer.h"
#include "platform/recentfilelist.h"
#include "platform/shownname.h"
#include "platform/view.h"
#include "platform/winapp.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kIdleUpdateMs = 200;

void CloseOpenMenus() {
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

CFrameWnd::CFrameWnd() {
    m_central = new QWidget(this);
    m_centralLayout = new QVBoxLayout(m_central);
    m_centralLayout->setContentsMargins(0, 0, 0, 0);
    m_centralLayout->setSpacing(0);
    setCentralWidget(m_central);
    // The frame's bars are fixed; no menu offers to hide or move them.
    setContextMenuPolicy(Qt::NoContextMenu);
    m_contextHelp =
        std::make_unique<CContextHelpMode>([](unsigned id) { WinHelp(HID_BASE_COMMAND + id); },
                                           [this] { WinHelp(HID_BASE_RESOURCE + m_nIDHelp); });
    m_idleTimer = new QTimer(this);
    m_idleTimer->setInterval(kIdleUpdateMs);
    connect(m_idleTimer, &QTimer::timeout, this, [this] { UpdateToolbarButtons(); });
}

CFrameWnd::~CFrameWnd() = default;

bool CFrameWnd::LoadFrame(unsigned resourceId, const QString& title,
                          const std::vector<MenuPopupDef>* menu,
                          const std::vector<AccelDef>* accels, const QIcon& icon) {
    m_nIDHelp = resourceId;
    m_strTitle = title;
    setWindowTitle(title);
    if (!icon.isNull())
        setWindowIcon(icon);
    if (menu)
        BuildMenu(*menu);
    if (accels)
        BuildAccelerators(*accels);
    if (OnCreate() == -1)
        return false;
    UpdateToolbarButtons();
    m_idleTimer->start();
    return true;
}

int CFrameWnd::OnCreate() {
    return 0;
}

void CFrameWnd::BuildMenu(const std::vector<MenuPopupDef>& menu) {
    for (const MenuPopupDef& popup : menu) {
        QMenu* qmenu = menuBar()->addMenu(QString::fromUtf8(popup.text));
        qmenu->installEventFilter(this);
        connect(qmenu, &QMenu::aboutToShow, this, [this, qmenu] { UpdateMenu(qmenu); });
        for (const MenuItemDef& item : popup.items) {
            if (!item.text) {
                qmenu->addSeparator();
                continue;
            }
            if (item.id == ID_FILE_MRU_FILE1) {
                // The recent files take the place of this one item.
                for (unsigned i = 0; i < 4; ++i) {
                    auto* action =
                        new QAction(i == 0 ? QString::fromUtf8(item.text) : QString(), qmenu);
                    const unsigned id = ID_FILE_MRU_FILE1 + i;
                    action->setData(id);
                    action->setVisible(i == 0);
                    action->setEnabled(false);
                    action->setProperty("placeholderText", QString::fromUtf8(item.text));
                    connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
                    qmenu->addAction(action);
                    m_recentActions.push_back(action);
                }
                continue;
            }
            auto* action = new QAction(QString::fromUtf8(item.text), qmenu);
            const unsigned id = item.id;
            action->setData(id);
            connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
            qmenu->addAction(action);
            m_menuActions.emplace_back(action, id);
        }
    }
}

void CFrameWnd::BuildAccelerators(const std::vector<AccelDef>& accels) {
    for (const AccelDef& accel : accels) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromUtf8(accel.key)), this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(true);
        const unsigned id = accel.id;
        connect(shortcut, &QShortcut::activated, this, [this, id] { ExecuteCommand(id); });
        m_shortcuts.push_back(shortcut);
    }
}

void CFrameWnd::SetActiveView(CView* view) {
    if (m_pActiveView == view)
        return;
    m_pActiveView = view;
    if (view) {
        m_centralLayout->insertWidget(0, view, 1);
        view->setFocus();
    }
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return m_pActiveView ? m_pActiveView->GetDocument() : nullptr;
}

void CFrameWnd::AddBottomBar(QWidget* bar) {
    bar->setParent(m_central);
    m_centralLayout->addWidget(bar, 0);
}

QWidget* CFrameWnd::GetDescendantWindow(unsigned id) const {
    return FindDescendantById(this, id);
}

void CFrameWnd::RecalcLayout() {
    m_centralLayout->invalidate();
    m_centralLayout->activate();
}

void CFrameWnd::OnUpdateFrameTitle() {
    QString title = m_strTitle;
    if (CDocument* doc = GetActiveDocument())
        title += " - " + ShownName(doc->GetTitle());
    // Qt reads "[*]" in a caption as its modified marker and hides it; a
    // doubled one shows as typed, so a file named so keeps its name.
    title.replace("[*]", "[*][*]");
    setWindowTitle(title);
}

bool CFrameWnd::ExecuteCommand(unsigned id) {
    emit commandRequested(id);
    if (m_contextHelp->TakeCommand(id))
        return false;
    const CommandState state = QueryCommandState(*this, id);
    if (!state.enabled) {
        // A disabled command is never carried out; a button that still
        // looked enabled shows its state at once.
        UpdateToolbarButtons();
        return false;
    }
    OnCmdMsg(id, nullptr);
    UpdateToolbarButtons();
    return true;
}

void CFrameWnd::RegisterCommandAction(QAction* action, unsigned id) {
    action->setData(id);
    m_barActions.emplace_back(action, id);
}

void CFrameWnd::UpdateCommandActions(const std::vector<QAction*>& actions) {
    for (QAction* action : actions) {
        const unsigned id = action->data().toUInt();
        const CommandState state = QueryCommandState(*this, id);
        action->setEnabled(state.enabled);
        if (state.checkChanged) {
            action->setCheckable(true);
            action->setChecked(state.check == 1);
        }
    }
}

void CFrameWnd::UpdateToolbarButtons() {
    std::vector<QAction*> actions;
    for (const auto& [action, id] : m_barActions)
        actions.push_back(action);
    UpdateCommandActions(actions);
}

void CFrameWnd::UpdateMenu(QMenu* menu) {
    std::vector<QAction*> actions;
    for (const auto& [action, id] : m_menuActions)
        if (action->parent() == menu)
            actions.push_back(action);
    UpdateCommandActions(actions);
    if (!m_recentActions.empty() && m_recentActions.front()->parent() == menu)
        UpdateRecentFileItems();
}

std::vector<QAction*> CFrameWnd::MenuActions(unsigned id) const {
    std::vector<QAction*> found;
    for (const auto& [action, actionId] : m_menuActions)
        if (actionId == id)
            found.push_back(action);
    for (QAction* action : m_recentActions)
        if (action->data().toUInt() == id)
            found.push_back(action);
    return found;
}

void CFrameWnd::UpdateRecentFileItems() {
    CWinApp* app = AfxGetApp();
    const CRecentFileList* list = app ? app->GetRecentFileList() : nullptr;
    const int count = list ? list->GetCount() : 0;
    for (int i = 0; i < static_cast<int>(m_recentActions.size()); ++i) {
        QAction* action = m_recentActions[i];
        if (count == 0) {
            // Grayed until there is a file to list.
            action->setText(action->property("placeholderText").toString());
            action->setEnabled(false);
            action->setVisible(i == 0);
        } else {
            action->setVisible(i < count);
            action->setEnabled(i < count);
            if (i < count)
                action->setText(list->MenuText(i));
        }
    }
}

bool CFrameWnd::OnCmdMsg(unsigned id, CCmdUI* ui) {
    if (m_pActiveView && m_pActiveView->OnCmdMsg(id, ui))
        return true;
    if (DispatchOwnMap(id, ui))
        return true;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, ui);
}

const CommandMap* CFrameWnd::GetCommandMap() const {
    static const CommandMap map{CCmdTarget::GetCommandMap(),
                                {
                                    OnCommand<CFrameWnd>(ID_VIEW_TOOLBAR, &CFrameWnd::OnViewToolbar,
                                                         &CFrameWnd::OnUpdateViewToolbar),
                                }};
    return &map;
}

void CFrameWnd::OnViewToolbar() {
    if (QWidget* bar = GetDescendantWindow(AFX_IDW_TOOLBAR)) {
        bar->setVisible(!bar->isVisible());
        RecalcLayout();
    }
}

void CFrameWnd::OnUpdateViewToolbar(CCmdUI* ui) {
    if (QWidget* bar = GetDescendantWindow(AFX_IDW_TOOLBAR))
        ui->SetCheck(bar->isVisibleTo(this) ? 1 : 0);
}

void CFrameWnd::OnHelpIndex() {
    WinHelp(0, HelpCommand::Index);
}

void CFrameWnd::OnHelpUsing() {
    WinHelp(0, HelpCommand::HelpOnHelp);
}

void CFrameWnd::OnHelp() {
    WinHelp(HID_BASE_RESOURCE + m_nIDHelp);
}

void CFrameWnd::OnContextHelp() {
    m_contextHelp->Enter();
}

void CFrameWnd::closeEvent(QCloseEvent* event) {
    CWinApp* app = AfxGetApp();
    if (app && !app->SaveAllModified()) {
        event->ignore();
        return;
    }
    m_contextHelp->Leave();
    m_idleTimer->stop();
    event->accept();
    if (app && app->m_pMainWnd == this)
        QCoreApplication::quit();
}

bool CFrameWnd::eventFilter(QObject* watched, QEvent* event) {
    // F1 on a highlighted menu item opens that command's topic.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        !(static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier)) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            const QAction* action = menu->activeAction();
            const unsigned id = action ? action->data().toUInt() : 0;
            CloseOpenMenus();
            WinHelp(id ? HID_BASE_COMMAND + id : HID_BASE_RESOURCE + m_nIDHelp);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
