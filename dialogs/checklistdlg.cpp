#include "dialogs/checklistdlg.h"

#include "platform/ddx.h"
#include "platform/frameworkids.h"
#include "platform/messagebox.h"
#include "res/commandids.h"
#include "res/controlids.h"
#include "res/dialogtemplates.h"

#include <sys/stat.h>

const std::array<int, kCheckListItems> checkListBoxes = {
    IDC_CHECK_BABY_FOOD,     IDC_CHECK_BABY_FORMULA, IDC_CHECK_BATTERIES,   IDC_CHECK_BOOKS,
    IDC_CHECK_BOTTLED_WATER, IDC_CHECK_FRUITS,       IDC_CHECK_MEATS,       IDC_CHECK_CAN_OPENER,
    IDC_CHECK_MILK,          IDC_CHECK_PUDDINGS,     IDC_CHECK_SOUPS,       IDC_CHECK_CANDLES,
    IDC_CHECK_SNACKS,        IDC_CHECK_COFFEE,       IDC_CHECK_CONDIMENTS,  IDC_CHECK_DIAPERS,
    IDC_CHECK_PLATES,        IDC_CHECK_WASHCLOTHS,   IDC_CHECK_DRIED_FRUIT, IDC_CHECK_FIRST_AID,
    IDC_CHECK_FLASHLIGHTS,   IDC_CHECK_FUEL,         IDC_CHECK_ICE_CHEST,   IDC_CHECK_LAMP_OIL,
    IDC_CHECK_LANTERNS,      IDC_CHECK_MASKING_TAPE, IDC_CHECK_MATCHES,     IDC_CHECK_CLOCK,
    IDC_CHECK_PEANUT_BUTTER, IDC_CHECK_DROP_CLOTH,   IDC_CHECK_RADIO,       IDC_CHECK_DRINKS,
    IDC_CHECK_MEDICINES,     IDC_CHECK_STERNO,       IDC_CHECK_TOILETRIES,
};

CCheckListDlg::CCheckListDlg(QWidget* parent) : CDialog(g_checkListTemplate, parent) {
    m_itemState.fill(0);
    LoadCheckList();
}

namespace {

// A link is followed: a write goes through it to its target.
bool IsRegularFile(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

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
    m_bFileUnread = result != 0 && IsRegularFile(kCheckListFileName);
    return static_cast<std::int16_t>(result);
}

std::int16_t CCheckListDlg::SaveCheckList() {
    if (m_bFileUnread && IsRegularFile(kCheckListFileName)) {
        // Its ticks were never shown: the user says whether this list takes its place.
        const QString question = QStringLiteral("%1 could not be read; replace it with this list?")
                                     .arg(QLatin1String(kCheckListFileName));
        if (ShowMessageBox(this, question, AppTitle(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return -1;
    } else if (ChangedSince(kCheckListFileName, m_fileStamp)) {
        // Another window on the same folder may have written it meanwhile.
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
    for (std::size_t i = 0; i < checkListBoxes.size(); ++i)
        DDX_Check(pDX, checkListBoxes[i], m_itemState[i]);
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
    case IDC_CHECK_RESET:
        OnReset();
        return true;
    case IDC_CHECK_HELP:
        OnHelpButton();
        return true;
    default:
        return CDialog::OnCommand(id);
    }
}
