#pragma once

#include "platform/cmdtarget.h"
#include "platform/profile.h"

#include <QColor>
#include <QString>
#include <memory>

class CDocument;
class CFrameWnd;
class CRecentFileList;
class CSingleDocTemplate;
class QPrinter;

// The application object. The program makes one, before anything else; the
// framework then calls InitInstance, runs the event loop and ExitInstance.
class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;

    virtual bool InitInstance();
    virtual int ExitInstance();
    int Run();

    // Light grey dialogs and message boxes with black text, unless told else.
    void SetDialogBkColor(QColor background = QColor(192, 192, 192), QColor text = QColor(0, 0, 0));
    // The text of disabled controls in dialogs: the classic grey text, which
    // reads on the dialog grey.
    static QColor DisabledTextColor() { return QColor(128, 128, 128); }
    QColor GetDialogBkColor() const { return m_dialogBk; }
    QColor GetDialogTextColor() const { return m_dialogText; }

    // The profile file's name inside the user's configuration folder.
    void SetProfileName(const QString& fileName) { m_profileName = fileName; }
    CProfile& Profile() { return m_profile; }
    // Reads the recent-file list and the print-preview page count.
    void LoadStdProfileSettings(int maxMru = 4);
    // Writes them back and saves the profile file.
    void SaveStdProfileSettings();
    QString GetProfileString(const QString& section, const QString& key,
                             const QString& defaultValue = {});
    int GetProfileInt(const QString& section, const QString& key, int defaultValue);
    bool WriteProfileString(const QString& section, const QString& key, const QString& value);
    bool WriteProfileInt(const QString& section, const QString& key, int value);

    void AddDocTemplate(CSingleDocTemplate* docTemplate); // takes ownership
    CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate.get(); }
    CDocument* OpenDocumentFile(const QString& path);
    void AddToRecentFileList(const QString& path);
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }
    // Asks to save a modified document; false when the user cancelled.
    bool SaveAllModified();

    // The printer that Print Setup chooses and printing uses.
    QPrinter& GetPrinter();

    int m_nNumPreviewPages = 0;
    CFrameWnd* m_pMainWnd = nullptr;

    const CommandMap* GetCommandMap() const override;

    // The framework's standard commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    void OnOpenRecentFile(unsigned id);

private:
    std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    std::unique_ptr<QPrinter> m_pPrinter;
    // Saves the profile; a failure is told once on standard error.
    bool SaveProfile();

    CProfile m_profile;
    QString m_profileName;
    // A profile that is there but could not be read is never written over.
    bool m_bProfileWritable = true;
    bool m_bProfileFailureTold = false;
    QColor m_dialogBk{255, 255, 255};
    QColor m_dialogText{0, 0, 0};
};

// The one application object, or null when none exists.
CWinApp* AfxGetApp();

// Runs the application object: InitInstance, the event loop, ExitInstance.
// A QApplication must exist.
int AfxWinMain();
