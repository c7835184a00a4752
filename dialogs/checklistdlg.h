#pragma once

#include "model/checklist.h"
#include "platform/dialog.h"

#include <array>
#include <cstdint>

// The item boxes in file order: box i shows item i of "check.lst".
extern const std::array<int, kCheckListItems> checkListBoxes;

// The hurricane-preparation check list, kept in "check.lst" between runs.
class CCheckListDlg : public CDialog {
public:
    // Loads the list; a missing file simply means nothing is ticked yet.
    explicit CCheckListDlg(QWidget* parent = nullptr);

    virtual std::int16_t SaveCheckList();
    virtual std::int16_t LoadCheckList();

    std::array<std::int16_t, kCheckListItems> m_itemState{};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    bool OnCommand(int id) override;

    void OnReset();
    void OnHelpButton();

private:
    // What the file held when it was read, for a check before OK writes it.
    FileStamp m_fileStamp;
    // A regular file stood there and could not be read: OK asks before replacing it.
    bool m_bFileUnread = false;
};
