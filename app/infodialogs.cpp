#include "app/infodialogs.h"

#include "dialogs/checklistdlg.h"
#include "dialogs/cityinfodlg.h"
#include "dialogs/storminfodlg.h"

// No parent: each dialog is owned by the main window.

int CInfoDialogs::RunStormInformation(bool& trackChanged) {
    CStormInfoDlg dialog;
    const int result = dialog.DoModal();
    trackChanged = dialog.m_bChanged == 1;
    return result;
}

int CInfoDialogs::RunCityInformation() {
    CCityInfoDlg dialog;
    return dialog.DoModal();
}

int CInfoDialogs::RunCheckList() {
    CCheckListDlg dialog;
    return dialog.DoModal();
}

CInfoDialogs& TheInfoDialogs() {
    static CInfoDialogs launcher;
    return launcher;
}
