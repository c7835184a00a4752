#include "platform/document.h"

#include "platform/archive.h"
#include "platform/cmdui.h"
#include "platform/doctemplate.h"
#include "platform/filedialog.h"
#include "platform/framewnd.h"
#include "platform/frameworkids.h"
#include "platform/messagebox.h"
#include "platform/savefile.h"
#include "platform/shownname.h"
#include "platform/view.h"
#include "platform/winapp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The framework's message, then the file and the system's reason.
QString FileMessage(const char* message, const QString& path, const QString& reason) {
    return QString("%1\n%2: %3")
        .arg(QLatin1String(message), ShownName(QDir::toNativeSeparators(path)), reason);
}

} // namespace

CDocument::CDocument() = default;
CDocument::~CDocument() = default;

const CommandMap* CDocument::GetCommandMap() const {
    static const CommandMap map{CCmdTarget::GetCommandMap(),
                                {
                                    OnCommand<CDocument>(ID_FILE_SAVE, &CDocument::OnFileSave),
                                    OnCommand<CDocument>(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs),
                                }};
    return &map;
}

void CDocument::SetTitle(const QString& title) {
    m_strTitle = title;
    if (m_pView)
        if (CFrameWnd* frame = m_pView->GetParentFrame())
            frame->OnUpdateFrameTitle();
}

void CDocument::SetPathName(const QString& path, bool addToMru) {
    const QFileInfo info(path);
    m_strPathName = info.absoluteFilePath();
    SetTitle(info.fileName());
    if (addToMru)
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
}

void CDocument::UpdateAllViews(CView* sender, long hint) {
    if (m_pView && m_pView != sender)
        m_pView->OnUpdate(sender, hint);
}

void CDocument::Serialize(CArchive&) {}

void CDocument::DeleteContents() {}

bool CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    m_bSaveAsNeeded = false;
    m_fileStamp = {};
    SetModifiedFlag(false);
    return true;
}

CReadBound CDocument::FileBound(const QByteArray&) const {
    return {};
}

bool CDocument::LoadDocument(const QByteArray& bytes) {
    CArchive ar(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    try {
        Serialize(ar);
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

bool CDocument::SaveDocument(QByteArray& bytes) {
    CArchive ar;
    Serialize(ar);
    const std::string& buffer = ar.Buffer();
    bytes = QByteArray(buffer.data(), static_cast<qsizetype>(buffer.size()));
    return true;
}

bool CDocument::OnOpenDocument(const QString& path) {
    // Only a regular file, opened without waiting: a FIFO or a device that
    // never ends must not hold the window.
    QByteArray bytes;
    QString reason;
    CFileStamp stamp;
    const CBoundForHead bound = [this](const QByteArray& head) { return FileBound(head); };
    if (!ReadRegularFile(path, bound, &bytes, &reason, &stamp)) {
        AfxMessageBox(FileMessage("Failed to open document.", path, reason),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const bool saveAsNeeded = m_bSaveAsNeeded;
    m_bSaveAsNeeded = false;
    if (!LoadDocument(bytes)) {
        m_bSaveAsNeeded = saveAsNeeded;
        AfxMessageBox(CArchiveException::Message(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_fileStamp = stamp;
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const QString& path) {
    QString reason;
    // A device or FIFO is never replaced by a storm file, and writing into a
    // FIFO would wait for a reader.
    if (!IsRegularFileOrAbsent(path, &reason)) {
        AfxMessageBox(FileMessage("Failed to save document.", path, reason),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Another program (a second copy of this one) may have written the file
    // since it was read: ask before its work is lost.
    if (!m_strPathName.isEmpty() && QFileInfo(path).absoluteFilePath() == m_strPathName &&
        m_fileStamp.ChangedAt(path)) {
        const QString question =
            QString("%1 was changed by another program since it was read. Overwrite it?")
                .arg(ShownName(QFileInfo(path).fileName()));
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    QByteArray bytes;
    // Written beside the old file and renamed over it only when complete, so a
    // failed save leaves the old file as it was.
    if (!SaveDocument(bytes) || !SaveFileAtomically(path, bytes, &reason)) {
        AfxMessageBox(FileMessage("Failed to save document.", path, reason),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_fileStamp = CFileStamp::OfFile(path);
    SetModifiedFlag(false);
    return true;
}

bool CDocument::SaveModified() {
    if (!IsModified())
        return true;
    const QString prompt = QString("Save Changes to %1?").arg(ShownName(m_strTitle));
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL:
        return false;
    case IDYES:
        return DoFileSave();
    default:
        return true; // No: the changes are dropped
    }
}

bool CDocument::DoFileSave() {
    if (m_strPathName.isEmpty() || m_bSaveAsNeeded)
        return DoSave(QString(), true);
    // A file that can no longer be written is saved under a new name instead.
    const QFileInfo info(m_strPathName);
    if (info.exists() && !info.isWritable())
        return DoSave(QString(), true);
    return DoSave(m_strPathName, true);
}

bool CDocument::DoSave(const QString& path, bool replace) {
    QString name = path;
    if (name.isEmpty()) {
        QString proposed = m_strPathName;
        QString ext;
        QStringList filters;
        if (m_pDocTemplate) {
            ext = m_pDocTemplate->GetDocString(CSingleDocTemplate::filterExt);
            const QString filter = m_pDocTemplate->GetDocString(CSingleDocTemplate::filterName);
            if (!filter.isEmpty())
                filters << filter;
        }
        filters << "All Files (*.*)";
        if (m_bSaveAsNeeded && !ext.isEmpty()) {
            // Not over the file that was opened: beside it, in the document's format.
            const QFileInfo opened(m_strPathName);
            proposed = opened.dir().filePath(opened.completeBaseName() + ext);
        }
        if (proposed.isEmpty()) {
            proposed = m_strTitle;
            if (!ext.isEmpty() && !proposed.contains('.'))
                proposed += ext;
        }
        FileDialogRequest request;
        request.owner = m_pView ? m_pView->window() : nullptr;
        request.open = false;
        request.caption = "Save As";
        request.filters = filters;
        request.defaultExt = ext;
        request.initialPath = proposed;
        name = RunFileDialog(request);
        if (name.isEmpty())
            return false; // cancelled: the document stays as it was
    }
    if (!OnSaveDocument(name))
        return false;
    if (replace) {
        m_bSaveAsNeeded = false;
        SetPathName(name);
    }
    return true;
}

void CDocument::OnFileSave() {
    DoFileSave();
}

void CDocument::OnFileSaveAs() {
    DoSave(QString(), true);
}
