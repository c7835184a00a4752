#include "platform/doctemplate.h"

#include "platform/document.h"
#include "platform/framewnd.h"
#include "platform/messagebox.h"
#include "platform/view.h"

CSingleDocTemplate::CSingleDocTemplate(Resources resources,
                                       std::function<CDocument*()> makeDocument,
                                       std::function<CFrameWnd*()> makeFrame,
                                       std::function<CView*()> makeView)
    : m_resources(std::move(resources)), m_makeDocument(std::move(makeDocument)),
      m_makeFrame(std::move(makeFrame)), m_makeView(std::move(makeView)) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    CloseAll();
}

QString CSingleDocTemplate::GetDocString(DocStringIndex index) const {
    const QStringList parts = m_resources.docString.split('\n');
    return index < parts.size() ? parts[index] : QString();
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* document) {
    QString title = GetDocString(docName);
    if (title.isEmpty())
        title = "Untitled";
    document->SetTitle(title);
}

bool CSingleDocTemplate::CreateObjects() {
    // The document first, then the frame with its bars, then the view, which
    // may fill what the document set up.
    m_pDocument = m_makeDocument();
    m_pDocument->SetTemplate(this);
    m_pFrame = m_makeFrame();
    if (!m_pFrame->LoadFrame(m_resources.id, GetDocString(windowTitle), m_resources.menu,
                             m_resources.accelerators, m_resources.icon)) {
        AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONEXCLAMATION);
        CloseAll();
        return false;
    }
    m_pView = m_makeView();
    m_pDocument->SetView(m_pView);
    m_pView->SetDocument(m_pDocument);
    m_pFrame->SetActiveView(m_pView);
    return true;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const QString& path, bool askToSave) {
    const bool created = m_pDocument == nullptr;
    if (created && !CreateObjects())
        return nullptr;
    if (!created && askToSave && !m_pDocument->SaveModified())
        return nullptr;

    if (path.isEmpty()) {
        SetDefaultTitle(m_pDocument);
        if (!m_pDocument->OnNewDocument()) {
            if (created)
                CloseAll();
            return nullptr;
        }
    } else {
        const bool wasModified = m_pDocument->IsModified();
        if (created)
            SetDefaultTitle(m_pDocument);
        if (!m_pDocument->OnOpenDocument(path)) {
            // The user has been told; the document keeps what it had.
            m_pDocument->SetModifiedFlag(wasModified);
            return nullptr;
        }
        m_pDocument->SetPathName(path);
    }
    InitialUpdateFrame();
    return m_pDocument;
}

void CSingleDocTemplate::InitialUpdateFrame() {
    m_pFrame->OnUpdateFrameTitle();
    if (m_pView)
        m_pView->OnInitialUpdate();
}

void CSingleDocTemplate::CloseAll() {
    delete m_pFrame; // the view goes with its frame
    m_pFrame = nullptr;
    m_pView = nullptr;
    delete m_pDocument;
    m_pDocument = nullptr;
}
