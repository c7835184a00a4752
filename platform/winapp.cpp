#include "platform/winapp.h"

#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/filedialog.h"
#include "platform/framewnd.h"
#include "platform/frameworkids.h"
#include "platform/modalrun.h"
#include "platform/recentfilelist.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPalette>
#include <QPrinter>
#include <cstdio>

namespace {

CWinApp*& TheApp() {
    static CWinApp* app = nullptr;
    return app;
}

constexpr const char* kRecentSection = "Recent File List";
constexpr const char* kRecentEntry = "File%d";
constexpr const char* kPreviewSection = "Settings";
constexpr const char* kPreviewEntry = "PreviewPages";

} // namespace

CWinApp* AfxGetApp() {
    return TheApp();
}

CWinApp::CWinApp() {
    TheApp() = this;
    m_profileName = "app.ini";
}

CWinApp::~CWinApp() {
    if (m_pDocTemplate)
        m_pDocTemplate->CloseAll();
    if (TheApp() == this)
        TheApp() = nullptr;
}

bool CWinApp::InitInstance() {
    return true;
}

int CWinApp::ExitInstance() {
    SaveStdProfileSettings();
    if (m_pDocTemplate)
        m_pDocTemplate->CloseAll();
    m_pMainWnd = nullptr;
    return 0;
}

int CWinApp::Run() {
    // The main window's closing ends the program, even while the help viewer
    // is still open.
    qApp->setQuitOnLastWindowClosed(false);
    return QApplication::exec();
}

void CWinApp::SetDialogBkColor(QColor background, QColor text) {
    m_dialogBk = background;
    m_dialogText = text;
    QPalette palette = QApplication::palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, background);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Button, background);
        palette.setColor(group, QPalette::ButtonText, text);
    }
    // Disabled controls stand on the same face as the rest of the dialog, in
    // a grey text that still reads on it (the style's own disabled text is
    // nearly the colour of the face).
    palette.setColor(QPalette::Disabled, QPalette::Window, background);
    palette.setColor(QPalette::Disabled, QPalette::Button, background);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, DisabledTextColor());
    QApplication::setPalette(palette, "QDialog");
}

void CWinApp::LoadStdProfileSettings(int maxMru) {
    m_profile.SetPath(CProfile::DefaultPath(m_profileName));
    QString reason;
    m_bProfileWritable = m_profile.Load(&reason);
    if (!m_bProfileWritable)
        std::fprintf(stderr,
                     "%s: %s: %s; it is left as it is, and the recent-file list is not kept\n",
                     qPrintable(QCoreApplication::applicationName()),
                     qPrintable(QDir::toNativeSeparators(m_profile.Path())), qPrintable(reason));
    if (maxMru > 0) {
        m_pRecentFileList = std::make_unique<CRecentFileList>(kRecentSection, kRecentEntry, maxMru);
        m_pRecentFileList->ReadList(m_profile);
    }
    m_nNumPreviewPages = m_profile.GetInt(kPreviewSection, kPreviewEntry, 0);
}

void CWinApp::SaveStdProfileSettings() {
    if (m_profile.Path().isEmpty())
        return; // the settings were never loaded
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList(m_profile);
    if (m_nNumPreviewPages != 0)
        m_profile.WriteInt(kPreviewSection, kPreviewEntry, m_nNumPreviewPages);
    SaveProfile();
}

bool CWinApp::SaveProfile() {
    if (!m_bProfileWritable)
        return false;
    QString reason;
    if (m_profile.Save(&reason))
        return true;
    // Once a run: a folder that cannot be written stays so.
    if (!m_bProfileFailureTold) {
        m_bProfileFailureTold = true;
        std::fprintf(stderr, "%s: %s: %s; the recent-file list is not saved\n",
                     qPrintable(QCoreApplication::applicationName()),
                     qPrintable(QDir::toNativeSeparators(m_profile.Path())),
                     qPrintable(reason.isEmpty() ? QStringLiteral("cannot be written") : reason));
    }
    return false;
}

QString CWinApp::GetProfileString(const QString& section, const QString& key,
                                  const QString& defaultValue) {
    return m_profile.GetString(section, key, defaultValue);
}

int CWinApp::GetProfileInt(const QString& section, const QString& key, int defaultValue) {
    return m_profile.GetInt(section, key, defaultValue);
}

bool CWinApp::WriteProfileString(const QString& section, const QString& key, const QString& value) {
    m_profile.WriteString(section, key, value);
    return SaveProfile();
}

bool CWinApp::WriteProfileInt(const QString& section, const QString& key, int value) {
    m_profile.WriteInt(section, key, value);
    return SaveProfile();
}

void CWinApp::AddDocTemplate(CSingleDocTemplate* docTemplate) {
    m_pDocTemplate.reset(docTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const QString& path) {
    if (!m_pDocTemplate)
        return nullptr;
    return m_pDocTemplate->OpenDocumentFile(path);
}

void CWinApp::AddToRecentFileList(const QString& path) {
    if (m_pRecentFileList)
        m_pRecentFileList->Add(path);
}

bool CWinApp::SaveAllModified() {
    CDocument* doc = m_pDocTemplate ? m_pDocTemplate->GetDocument() : nullptr;
    return !doc || doc->SaveModified();
}

QPrinter& CWinApp::GetPrinter() {
    if (!m_pPrinter) {
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The printed page is laid out for US Letter: on A4 the map's right
        // edge would fall off the page. Print Setup can still change it.
        m_pPrinter->setPageSize(QPageSize(QPageSize::Letter));
    }
    return *m_pPrinter;
}

const CommandMap* CWinApp::GetCommandMap() const {
    static const CommandMap map{
        CCmdTarget::GetCommandMap(),
        {
            OnCommand<CWinApp>(ID_FILE_NEW, &CWinApp::OnFileNew),
            OnCommand<CWinApp>(ID_FILE_OPEN, &CWinApp::OnFileOpen),
            OnCommand<CWinApp>(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup),
            OnCommand<CWinApp>(ID_APP_EXIT, &CWinApp::OnAppExit),
            {ID_FILE_MRU_FILE1,
             [](CCmdTarget& t) { static_cast<CWinApp&>(t).OnOpenRecentFile(ID_FILE_MRU_FILE1); },
             {}},
            {ID_FILE_MRU_FILE2,
             [](CCmdTarget& t) { static_cast<CWinApp&>(t).OnOpenRecentFile(ID_FILE_MRU_FILE2); },
             {}},
            {ID_FILE_MRU_FILE3,
             [](CCmdTarget& t) { static_cast<CWinApp&>(t).OnOpenRecentFile(ID_FILE_MRU_FILE3); },
             {}},
            {ID_FILE_MRU_FILE4,
             [](CCmdTarget& t) { static_cast<CWinApp&>(t).OnOpenRecentFile(ID_FILE_MRU_FILE4); },
             {}},
        }};
    return &map;
}

void CWinApp::OnFileNew() {
    OpenDocumentFile(QString());
}

void CWinApp::OnFileOpen() {
    if (!m_pDocTemplate)
        return;
    CDocument* doc = m_pDocTemplate->GetDocument();
    if (doc && !doc->SaveModified())
        return;
    FileDialogRequest request;
    request.owner = m_pMainWnd;
    request.open = true;
    request.caption = "Open";
    const QString filter = m_pDocTemplate->GetDocString(CSingleDocTemplate::filterName);
    if (!filter.isEmpty())
        request.filters << filter;
    request.filters << "All Files (*.*)";
    request.defaultExt = m_pDocTemplate->GetDocString(CSingleDocTemplate::filterExt);
    const QString path = RunFileDialog(request);
    if (path.isEmpty())
        return;
    m_pDocTemplate->OpenDocumentFile(path, false);
}

void CWinApp::OnFilePrintSetup() {
    // Without a printer installed the printer is a PDF one, for which Qt's page
    // set-up warns that it "cannot be used", and then serves it all the same
    // (paper size, orientation, margins). The false alarm is kept off the log.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (type == QtWarningMsg && message.startsWith("QPageSetupDialog: Cannot be used"))
                return;
            previous(type, context, message);
        });
    QPageSetupDialog dialog(&GetPrinter(), m_pMainWnd);
    qInstallMessageHandler(previous);
    RunModal(dialog);
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd)
        m_pMainWnd->close();
}

void CWinApp::OnOpenRecentFile(unsigned id) {
    if (!m_pRecentFileList)
        return;
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->GetCount())
        return;
    const QString path = (*m_pRecentFileList)[index];
    if (!OpenDocumentFile(path) && !QFileInfo::exists(path))
        m_pRecentFileList->Remove(index); // a file that is gone leaves the list
}

int AfxWinMain() {
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    if (!app->InitInstance()) {
        app->ExitInstance();
        return 1;
    }
    const int result = app->Run();
    app->ExitInstance();
    return result;
}
