#include "dialogs/checklistdlg.h"

#include "platform/ddx.h"
#include "platform/frameworkids.h"
#include "platform/messagebox.h"
#include "res/commandids.h"
#include "res/dialogtemplates.h"

CCheckListDlg::CCheckListDlg(QWidget* parent) : CDialog(g_checkListTemplate, parent) {
    m_itemState.fill(0);
    LoadCheckList();
}

std::int16_t CCheckListDlg::LoadCheckList() {
    return static_cast<std::int16_t>(::LoadCheckList(m_itemState));
}

std::int16_t CCheckListDlg::SaveCheckList() {
    if (::SaveCheckList(m_itemState) == 0)
        return 0;
    ShowMessageBox(this, QStringLiteral("ERROR: Could Not Save Check List Information"),
                   QStringLiteral("CHK ERROR"), MB_OK);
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
