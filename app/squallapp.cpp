#include "app/squallapp.h"

#include "app/aboutdlg.h"
#include "app/mainframe.h"
#include "app/mapview.h"
#include "app/squalldoc.h"
#include "model/coordinfo.h"
#include "platform/doctemplate.h"
#include "platform/framewnd.h"
#include "platform/helpviewer.h"
#include "platform/messagebox.h"
#include "platform/windowmanager.h"
#include "res/acceltable.h"
#include "res/helptopics.h"
#include "res/menutable.h"
#include "res/resource.h"
#include "res/stringtable.h"

#include <QIcon>
#include <QScreen>

CSquallApp::CSquallApp() {
    g_currentRecord = nullptr;
    // No name of its own: the title of the message boxes comes from the
    // string table.
    SetAppTitle(LoadResString(AFX_IDS_APP_TITLE));
    SetProfileName("galeplot.ini");
}

bool CSquallApp::InitInstance() {
    SetDialogBkColor();
    LoadStdProfileSettings();
    SetHelpTopics(&g_helpTopics, kHelpIndexFile, kHelpUsingFile);

    CSingleDocTemplate::Resources resources;
    resources.id = IDR_MAINFRAME;
    resources.docString = LoadResString(IDR_MAINFRAME);
    resources.menu = &g_mainMenu;
    resources.accelerators = &g_accelerators;
    for (const int size : {16, 32, 48, 64, 128, 256})
        resources.icon.addFile(QString(":/pictures/galeplot-%1.png").arg(size));
    AddDocTemplate(new CSingleDocTemplate(
        resources, [] { return new CSquallDoc; }, [] { return new CMainFrame; },
        [] { return MakeSquallView(); }));

    OnFileNew();
    m_pMainWnd = GetDocTemplate()->GetFrame();
    if (!m_pMainWnd)
        return false;
    // Maximized whatever the start-up state. A window manager maximizes it
    // and keeps the geometry given here for when it is restored: a window
    // smaller than the screen, whose title bar is on the screen. Where none
    // runs, maximizing does nothing, so the geometry itself fills the screen.
    if (QScreen* screen = m_pMainWnd->screen()) {
        const QRect available = screen->availableGeometry();
        if (WindowManagerRuns()) {
            const QSize restored = available.size() * 3 / 4;
            m_pMainWnd->resize(restored);
            m_pMainWnd->move(available.center() - QPoint(restored.width(), restored.height()) / 2);
        } else {
            m_pMainWnd->setGeometry(available);
        }
    }
    m_pMainWnd->showMaximized();
    return true;
}

const CommandMap* CSquallApp::GetCommandMap() const {
    static const CommandMap map{CWinApp::GetCommandMap(),
                                {
                                    OnCommand<CSquallApp>(ID_APP_ABOUT, &CSquallApp::OnAppAbout),
                                }};
    return &map;
}

void CSquallApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}
