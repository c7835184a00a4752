#include "app/squalldoc.h"

#include "model/advisory.h"
#include "model/citytable.h"
#include "model/coordinfo.h"
#include "model/stormfile.h"
#include "platform/archive.h"
#include "platform/cmdui.h"
#include "platform/frameworkids.h"
#include "platform/messagebox.h"

#include <utility>

CSquallDoc::CSquallDoc() {
    // The city table's hundred lines start as runs of 'Z'; the view fills
    // them from the city file.
    ResetCityTable();
}

CSquallDoc::~CSquallDoc() {
    AdoptTrack(nullptr); // the track and any backup
    g_currentRecord = nullptr;
}

bool CSquallDoc::OnNewDocument() {
    AdoptTrack(nullptr);
    g_currentRecord = nullptr;
    return CDocument::OnNewDocument();
}

void CSquallDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        WriteStorm(ar, g_currentRecord);
        return;
    }
    // The file is read into a list of its own first: a file that ends too
    // soon throws before the open storm is touched.
    TrackPtr track;
    const bool isStormFile = ReadStorm(ar, &track);
    AdoptTrack(std::move(track));
    UpdateAllViews(nullptr);
    // The opened file is not a storm file: Save must not write over it.
    SetSaveAsNeeded(!isStormFile);
    if (isStormFile)
        return;
    if (ImportAdvisories() == -1)
        ShowMessageBox(nullptr,
                       "The File Is Not A Valid Galeplot File.\nThis is could be due to trying to "
                       "open a file\ncreated with an older version of Galeplot",
                       "Can NOT Open File", MB_OK | MB_ICONSTOP);
    UpdateAllViews(nullptr);
}

CReadBound CSquallDoc::FileBound(const QByteArray& head) const {
    const ReadBound bound = StormFileBound(std::string_view(head.constData(), head.size()));
    return {static_cast<qint64>(bound.maxBytes), bound.ignoreRest,
            static_cast<qint64>(bound.minBytes)};
}

std::int16_t CSquallDoc::ImportAdvisories() {
    return static_cast<std::int16_t>(::ImportAdvisories());
}

const CommandMap* CSquallDoc::GetCommandMap() const {
    static const CommandMap map{
        CDocument::GetCommandMap(),
        {
            OnUpdateCommand<CSquallDoc>(ID_FILE_SAVE, &CSquallDoc::OnUpdateFileSave),
            OnUpdateCommand<CSquallDoc>(ID_FILE_SAVE_AS, &CSquallDoc::OnUpdateFileSaveAs),
        }};
    return &map;
}

void CSquallDoc::OnUpdateFileSave(CCmdUI* ui) {
    ui->Enable(IsModified());
}

void CSquallDoc::OnUpdateFileSaveAs(CCmdUI* ui) {
    ui->Enable(IsModified());
}
