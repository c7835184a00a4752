#pragma once

#include "model/stormutil.h"
#include "platform/dialog.h"
#include "platform/dialogcontrols.h"

#include <QString>
#include <cstdint>

// The storm information dialog: shows and edits the current record of the
// track in place, after taking a backup copy that Cancel puts back.
class CStormInfoDlg : public CDialog {
public:
    explicit CStormInfoDlg(QWidget* parent = nullptr);
    ~CStormInfoDlg() override;

    virtual std::int16_t ValidateAndStore();
    virtual void SetDefaultDateTime();
    virtual void ShowCurrentRecord();
    virtual void SortAndEnableButtons();
    // Returns 0, or -1 when a record to append could not be allocated (a
    // message has been shown and nothing changed).
    virtual std::int16_t ClearRecord(std::int16_t append);
    virtual std::int16_t CheckWindSpeed();
    void UpdatePressureUnit();

    CStormUtil m_util;
    CButton m_btnNext, m_btnPrev, m_btnOk, m_btnNew, m_btnDelete, m_btnLast, m_btnFirst;
    std::int16_t m_stormType = 0;
    std::int16_t m_direction = 0;
    std::int16_t m_travelSpeed = 0;
    std::int16_t m_windSpeed = 0;
    QString m_pressureUnit;
    std::int16_t m_isPM = 0;
    QString m_timeText;
    QString m_dateText;
    double m_longitude = 0.0;
    double m_latitude = 0.0;
    double m_pressure = 0.0;
    double m_timeKey = 0.0;
    std::int16_t m_bChanged = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnCancel() override;
    bool OnCommand(int id) override;
    void OnEditKillFocus(int id) override;

    void OnFirstCoordinate();
    void OnPrevCoordinate();
    void OnNextCoordinate();
    void OnLastCoordinate();
    void OnNewCoordinate();
    void OnDeleteCoordinate();
    void OnOkButton();
    void OnHelpButton();

    // The list operations that allocate; a test may point this elsewhere to
    // see how a failed allocation is handled.
    CStormUtil* m_listOps = &m_util;

private:
    enum class Move { First, Prev, Next, Last };
    void Browse(Move move);
    // The framework's exchange in the saving direction, then ValidateAndStore.
    bool AcceptFields();
    void LoadMembers(const CoordInfo& record);
    void StoreMembers(CoordInfo& record) const;
    void ShowError(int focusId, const char* caption, const char* text);

    bool m_backupTaken = false;
};
