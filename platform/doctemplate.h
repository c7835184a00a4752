#pragma once

#include "platform/restypes.h"

#include <QIcon>
#include <QString>
#include <functional>
#include <vector>

class CDocument;
class CFrameWnd;
class CView;

// The one document template of a single-document program: it makes the
// frame, the view and the document on the first File New, and reuses them for
// every later New and Open.
class CSingleDocTemplate {
public:
    // The parts of the document string "Title\nUntitled\nType\nFilter\n.ext".
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt };

    struct Resources {
        unsigned id = 0;
        QString docString;
        const std::vector<MenuPopupDef>* menu = nullptr;
        const std::vector<AccelDef>* accelerators = nullptr;
        QIcon icon;
    };

    CSingleDocTemplate(Resources resources, std::function<CDocument*()> makeDocument,
                       std::function<CFrameWnd*()> makeFrame, std::function<CView*()> makeView);
    ~CSingleDocTemplate();

    QString GetDocString(DocStringIndex index) const;
    const Resources& GetResources() const { return m_resources; }

    // An empty path makes a new document; otherwise the file is opened. With
    // askToSave the user is first asked to save a modified document. Returns
    // the document, or null when the user cancelled or the open failed (the
    // document is then as it was).
    CDocument* OpenDocumentFile(const QString& path, bool askToSave = true);
    void SetDefaultTitle(CDocument* document);

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetFrame() const { return m_pFrame; }
    CView* GetView() const { return m_pView; }

    // Destroys the frame (with its view) and then the document.
    void CloseAll();

private:
    bool CreateObjects();
    void InitialUpdateFrame();

    Resources m_resources;
    std::function<CDocument*()> m_makeDocument;
    std::function<CFrameWnd*()> m_makeFrame;
    std::function<CView*()> m_makeView;
    CDocument* m_pDocument = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    CView* m_pView = nullptr;
};
