#include "platform/document.h"

#include "platform/archive.h"
#include "platform/cmdui.h"
#include "platform/doctemplate.h"
#include "platform/filedialog.h"
#include "platform/framewnd.h"
#include "platform/frameworkids.h"
#include "platform/messagebox.h"
#include "platform/savefile.h"
#include "platform/view.h"
#include "platform/winapp.h"

#include <QFile>
#include <QFileInfo>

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
    SetModifiedFlag(false);
    return true;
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        AfxMessageBox("Failed to open document.", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        AfxMessageBox("Failed to open document.", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!LoadDocument(bytes)) {
        AfxMessageBox(CArchiveException::Message(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const QString& path) {
    QByteArray bytes;
    // Written beside the old file and renamed over it only when complete, so a
    // failed save leaves the old file as it was.
    if (!SaveDocument(bytes) || !SaveFileAtomically(path, bytes)) {
        AfxMessageBox("Failed to save document.", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::SaveModified() {
    if (!IsModified())
        return true;
    const QString prompt = QString("Save Changes to %1?").arg(m_strTitle);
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
    if (m_strPathName.isEmpty())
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
    if (replace)
        SetPathName(name);
    return true;
}

void CDocument::OnFileSave() {
    DoFileSave();
}

void CDocument::OnFileSaveAs() {
    DoSave(QString(), true);
}
