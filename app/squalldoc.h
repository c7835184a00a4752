#pragma once

#include "model/stormutil.h"
#include "platform/document.h"

#include <cstdint>

// The storm document: the track behind g_currentRecord, read from and written
// to the storm file, or imported from the advisory file when the opened file
// is not a storm file.
class CSquallDoc : public CDocument {
public:
    CSquallDoc();
    ~CSquallDoc() override;

    bool OnNewDocument() override;
    void Serialize(CArchive& ar) override;
    // A storm file is read as far as its count goes; of any other file only
    // the header is looked at.
    CReadBound FileBound(const QByteArray& head) const override;
    const CommandMap* GetCommandMap() const override;

    // Replaces the track by the advisories of "import.glw": -1 when that
    // file cannot be opened, 0 otherwise.
    virtual std::int16_t ImportAdvisories();

    void OnUpdateFileSave(CCmdUI* ui);
    void OnUpdateFileSaveAs(CCmdUI* ui);

    CStormUtil m_util;
};
