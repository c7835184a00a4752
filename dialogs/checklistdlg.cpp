#include "dialogs/checklistdlg.h"

#include "platform/ddx.h"
#include "platform/frameworkids.h"
#include "platform/messagebox.h"
#include "res/commandids.h"
#include "res/dialogtemplates.h"

#include <sys/stat.h>

CCheckListDlg::CCheckListDlg(QWidget* parent) : CDialog(g_checkListTemplate, parent) {
    m_itemState.fill(0);
    LoadCheckList();
}

namespace {

void ShowCheckListError(QWidget* owner) {
    ShowMessageBox(owner, QStringLiteral("ERROR: Could Not Save Check List Information"),
                   QStringLiteral("CHK ERROR"), MB_OK);
}

} // namespace

std::int16_t CCheckListDlg::LoadCheckList() {
    // A FIFO or device in the file's place is refused, never waited on.
    std::string error;
    const int result = ::LoadCheckList(kCheckListFileName, m_itemState, InputKind::regularFile,
                                       &error, &m_fileStamp);
    // A missing file only means that nothing is ticked yet; one that is there
    // and cannot be read is told, with the message of a failed save.
    struct stat info {};
    if (result != 0 && ::lstat(kCheckListFileName, &info) == 0)
        ShowCheckListError(parentWidget());
    return static_cast<std::int16_t>(result);
}

std::int16_t CCheckListDlg::SaveCheckList() {
    // Another window on the same folder may have written it meanwhile.
    if (ChangedSince(kCheckListFileName, m_fileStamp)) {
        const QString question =
            QStringLiteral("%1 was changed by another program since it was read. Overwrite it?")
                .arg(QLatin1String(kCheckListFileName));
        if (ShowMessageBox(this, question, AppTitle(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return -1;
    }
    if (::SaveCheckList(m_itemState) == 0)
        return 0;
    ShowCheckListError(this);
    return -1;
}

void CCheckListDlg::DoDataExchange(CDataExchange* pDX) {
    for (std::size_t i = 0; i < checkListItems.size(); ++i)
        DDX_Check(pDX, checkListItems[i].id, m_itemState[i]);
}

void CCheckListDlg::OnOK() {
    UpdateData(true);
    if (SaveCheckList() == -1)
        return;
    CDialog::OnOK();
}

void CCheckListDlg::OnReset() {
    m_itemState.fill(0);
    UpdateData(false);
}

void CCheckListDlg::OnHelpButton() {
    // The topic of the Check List Box command.
    WinHelp(HID_BASE_COMMAND + ID_INFO_CHECKLIST);
}

bool CCheckListDlg::OnCommand(int id) {
    switch (id) {
    case 1035:
        OnReset();
        return true;
    case 1069:
        OnHelpButton();
        return true;
    default:
        return CDialog::OnCommand(id);
    }
}
