#pragma once

#include "platform/cmdtarget.h"
#include "platform/regularfile.h"

#include <QByteArray>
#include <QString>

class CArchive;
class CSingleDocTemplate;
class CView;

// The document of a single-document program: its title, its path and the
// modified flag, and the framework's New, Open, Save and Save As flows.
class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    const QString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const QString& title);
    const QString& GetPathName() const { return m_strPathName; }
    // Takes the path and derives the title from its file name.
    virtual void SetPathName(const QString& path, bool addToMru = true);

    // A document whose path names a file of another kind (opened, but not in
    // the document's format) is saved through Save As, never over that file.
    bool IsSaveAsNeeded() const { return m_bSaveAsNeeded; }
    void SetSaveAsNeeded(bool needed = true) { m_bSaveAsNeeded = needed; }

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    void SetTemplate(CSingleDocTemplate* docTemplate) { m_pDocTemplate = docTemplate; }
    CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void SetView(CView* view) { m_pView = view; }
    CView* GetView() const { return m_pView; }
    // Tells the view that the content changed; it repaints.
    void UpdateAllViews(CView* sender, long hint = 0);

    // What a document does with its content. The framework's own versions
    // do nothing.
    virtual void Serialize(CArchive& ar);
    virtual void DeleteContents();
    virtual bool OnNewDocument();

    // Reading and writing the file's bytes; Open and Save call these. A load
    // that returns false is reported as "Unexpected file format.".
    virtual bool LoadDocument(const QByteArray& bytes);
    // How much of a file the document's format can use, from its first bytes;
    // Open reads no more. The framework's own: up to 1 GiB, a longer file is
    // refused.
    virtual CReadBound FileBound(const QByteArray& head) const;
    virtual bool SaveDocument(QByteArray& bytes);

    // The framework's flows; each reports its own failures to the user.
    virtual bool OnOpenDocument(const QString& path);
    virtual bool OnSaveDocument(const QString& path);
    // Asks "Save Changes to %1?" for a modified document; false means stop.
    virtual bool SaveModified();
    // Save As when replace or the document has no path yet, else Save.
    bool DoSave(const QString& path, bool replace = true);
    bool DoFileSave();

    const CommandMap* GetCommandMap() const override;

    void OnFileSave();
    void OnFileSaveAs();

private:
    QString m_strTitle;
    QString m_strPathName;
    bool m_bModified = false;
    bool m_bSaveAsNeeded = false;
    // What the document's file held when it was read or last written.
    CFileStamp m_fileStamp;
    CView* m_pView = nullptr;
    CSingleDocTemplate* m_pDocTemplate = nullptr;
};
