#include "dialogs/storminfodlg.h"

#include "dialogs/confirmdeletedlg.h"
#include "dialogs/dialogtext.h"
#include "dialogs/localclock.h"
#include "model/stormtype.h"
#include "platform/ddx.h"
#include "platform/frameworkids.h"
#include "platform/messagebox.h"
#include "res/commandids.h"
#include "res/controlids.h"
#include "res/dialogtemplates.h"

#include <QComboBox>
#include <QLabel>
#include <new>
#include <string>
#include <utility>

namespace {

constexpr const char* kWindTexts[] = {
    "Wind Speed for a Tropical Depression must be less\nthan 39 miles per hour.\nIf UNKNOWN use 0 "
    "mph for wind speed.",
    "Wind Speed for a Tropical Storm must be between\n39 and 73 miles per hour.\nIf UNKNOWN use 0 "
    "mph for wind speed.",
    "Wind Speed for a Hurricane must be greater\nthan 73 miles per hour.\nIf UNKNOWN use 0 mph for "
    "wind speed.",
};

constexpr const char* kDateText =
    "Invalid Date Format\nFormat MM/DD/YY\nMM = Month, DD = Day, YY = Year\nPlease Reenter Date";
constexpr const char* kTimeText =
    "Invalid Time\nFormat HH:MM\nHH = Hour, MM = Minute\nPlease Reenter Time";
constexpr const char* kDuplicateText =
    "ERROR:\n  There is another coordinate information record\n  with the same Date & Time as "
    "this one. The Date & Time\n  is how 'Galeplot' determines which coordinate will be\n  first "
    "and which will be next.  The combination of these\n  two fields must be unique.  Please "
    "make the combination\n  of the Date & Time to be at least one minute apart this will\n  "
    "insure 'Galeplot' which coordinate comes first or next.";

QString PressureUnitFor(double pressure) {
    if (pressure > 100.0)
        return QStringLiteral("MB");
    if (pressure > 0.0)
        return QStringLiteral("IN");
    return {};
}

} // namespace

CStormInfoDlg::CStormInfoDlg(QWidget* parent) : CDialog(g_stormInfoTemplate, parent) {}

CStormInfoDlg::~CStormInfoDlg() {
    if (!m_backupTaken)
        return;
    m_util.SortList();
    m_util.FreeList(&g_backupRecord);
}

void CStormInfoDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_STORM_NEXT, m_btnNext);
    DDX_Control(pDX, IDC_STORM_PREV, m_btnPrev);
    DDX_Control(pDX, IDC_STORM_OK, m_btnOk);
    DDX_Control(pDX, IDC_STORM_NEW, m_btnNew);
    DDX_Control(pDX, IDC_STORM_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_STORM_LAST, m_btnLast);
    DDX_Control(pDX, IDC_STORM_FIRST, m_btnFirst);
    DDX_Radio(pDX, IDC_STORM_DEPRESSION, m_stormType);
    DDX_CBIndex(pDX, IDC_STORM_DIRECTION, m_direction);
    DDX_Text(pDX, IDC_STORM_TRAVEL_SPEED, m_travelSpeed);
    DDV_MinMaxInt(pDX, m_travelSpeed, 0, 100);
    DDX_Text(pDX, IDC_STORM_WIND_SPEED, m_windSpeed);
    DDV_MinMaxInt(pDX, m_windSpeed, 0, 500);
    DDX_Text(pDX, IDC_STORM_PRESSURE_UNIT, m_pressureUnit);
    DDX_CBIndex(pDX, IDC_STORM_HALF_DAY, m_isPM);
    DDX_Text(pDX, IDC_STORM_TIME, m_timeText);
    DDV_MaxChars(pDX, m_timeText, 5);
    DDX_Text(pDX, IDC_STORM_DATE, m_dateText);
    DDV_MaxChars(pDX, m_dateText, 20);
    DDX_Text(pDX, IDC_STORM_LATITUDE, m_latitude);
    DDV_MinMaxDouble(pDX, m_latitude, 10, 45);
    DDX_Text(pDX, IDC_STORM_LONGITUDE, m_longitude);
    DDV_MinMaxDouble(pDX, m_longitude, 47, 105);
    DDX_Text(pDX, IDC_STORM_PRESSURE, m_pressure);
    DDV_MinMaxDouble(pDX, m_pressure, 0, 100000);
}

void CStormInfoDlg::LoadMembers(const CoordInfo& record) {
    m_longitude = record.longitude;
    m_latitude = record.latitude;
    m_stormType = record.stormType;
    m_direction = record.direction;
    m_travelSpeed = record.travelSpeed;
    m_windSpeed = record.windSpeed;
    m_pressure = record.pressure;
    m_isPM = record.isPM;
    m_dateText = FromRecordText(GetText(record.dateText));
    m_timeText = FromRecordText(GetText(record.timeText));
}

void CStormInfoDlg::StoreMembers(CoordInfo& record) const {
    record.longitude = m_longitude;
    record.latitude = m_latitude;
    record.stormType = m_stormType;
    record.direction = m_direction;
    record.travelSpeed = m_travelSpeed;
    record.windSpeed = m_windSpeed;
    record.pressure = m_pressure;
    record.isPM = m_isPM;
    SetText(record.dateText, ToRecordText(m_dateText));
    SetText(record.timeText, ToRecordText(m_timeText));
}

void CStormInfoDlg::ShowError(int focusId, const char* caption, const char* text) {
    // The box first gets the focus with its text selected, then the message.
    GotoDlgCtrl(focusId);
    ShowMessageBox(this, QString::fromLatin1(text), QString::fromLatin1(caption),
                   MB_OK | MB_ICONEXCLAMATION);
}

void CStormInfoDlg::SetDefaultDateTime() {
    const std::tm now = LocalNow();
    TextField text{};
    m_util.FormatDate(text, static_cast<std::int16_t>(now.tm_mon + 1),
                      static_cast<std::int16_t>(now.tm_mday),
                      static_cast<std::int16_t>((now.tm_year + 1900) % 100));
    m_dateText = FromRecordText(GetText(text));
    int hour = now.tm_hour;
    if (hour >= 12) {
        m_isPM = 1;
        hour = hour == 12 ? 12 : hour - 12;
    } else {
        m_isPM = 0;
        hour = hour == 0 ? 12 : hour;
    }
    m_util.FormatTime(text, static_cast<std::int16_t>(hour), static_cast<std::int16_t>(now.tm_min));
    m_timeText = FromRecordText(GetText(text));
}

std::int16_t CStormInfoDlg::CheckWindSpeed() {
    // 0 (or less) is how the user says the wind speed is unknown.
    if (m_windSpeed <= 0 || m_stormType < kTropicalDepression || m_stormType > kHurricane)
        return 0;
    if (StormTypeForWind(m_windSpeed) == m_stormType)
        return 0;
    ShowError(IDC_STORM_WIND_SPEED, "Wind Speed Error", kWindTexts[m_stormType]);
    return -1;
}

std::int16_t CStormInfoDlg::ValidateAndStore() {
    if (CheckWindSpeed() == -1)
        return -1;
    // The storm file holds Windows-1252 text: a character beyond it is refused,
    // never changed behind the user's back.
    for (const auto& [id, text] :
         {std::pair{IDC_STORM_DATE, &m_dateText}, std::pair{IDC_STORM_TIME, &m_timeText}}) {
        std::string bytes;
        QString refused;
        if (!ToRecordText(*text, &bytes, &refused)) {
            GotoDlgCtrl(id);
            ShowMessageBox(this, RefusedCharacterMessage(refused, QStringLiteral("a storm file")),
                           QStringLiteral("Text Error"), MB_OK | MB_ICONEXCLAMATION);
            return -1;
        }
    }
    TextField dateText{};
    SetText(dateText, ToRecordText(m_dateText));
    int month = 0, day = 0, year = 0;
    if (m_util.ParseDate(dateText.data(), month, day, year) != 0) {
        ShowError(IDC_STORM_DATE, "Date Error", kDateText);
        return -1;
    }
    TextField timeText{};
    SetText(timeText, ToRecordText(m_timeText));
    int hour = 0, minute = 0;
    if (m_util.ParseTime(timeText.data(), hour, minute) != 0) {
        ShowError(IDC_STORM_TIME, "Time Error", kTimeText);
        return -1;
    }

    CoordInfo& record = *g_currentRecord;
    if (record.longitude != m_longitude || record.latitude != m_latitude ||
        record.stormType != m_stormType || record.direction != m_direction ||
        record.travelSpeed != m_travelSpeed || record.windSpeed != m_windSpeed ||
        record.pressure != m_pressure || record.isPM != m_isPM ||
        GetText(record.dateText) != GetText(dateText) ||
        GetText(record.timeText) != GetText(timeText))
        m_bChanged = 1;
    StoreMembers(record);
    m_timeKey = ComputeTimeKey(record.dateText.data(), record.timeText.data(), m_isPM);
    record.timeKey = m_timeKey;

    int sameKey = 0;
    for (const CoordInfo* r = record.head; r; r = r->next) {
        if (r->timeKey == m_timeKey)
            ++sameKey;
    }
    if (sameKey == 1)
        return 0;
    ShowError(IDC_STORM_DATE, "DATE & TIME ERROR", kDuplicateText);
    return -1;
}

void CStormInfoDlg::UpdatePressureUnit() {
    m_pressureUnit = PressureUnitFor(m_pressure);
}

void CStormInfoDlg::OnEditKillFocus(int id) {
    if (id != IDC_STORM_PRESSURE)
        return;
    // The label follows what was typed; text that is no number leaves it be,
    // the exchange will say so when the fields are accepted.
    double typed = 0.0;
    if (!ParseDialogDouble(GetDlgItemText(IDC_STORM_PRESSURE), typed))
        return;
    m_pressureUnit = PressureUnitFor(typed);
    SetDlgItemText(IDC_STORM_PRESSURE_UNIT, m_pressureUnit);
}

bool CStormInfoDlg::OnInitDialog() {
    try {
        m_util.BackupList();
    } catch (const std::bad_alloc&) {
        ShowMessageBox(this,
                       QStringLiteral("There is not enough memory to copy the storm, so the "
                                      "Storm Information box cannot be opened."),
                       windowTitle(), MB_OK | MB_ICONSTOP);
        EndDialog(IDCANCEL);
        return false;
    }
    m_backupTaken = true;
    if (g_currentRecord) {
        LoadMembers(*g_currentRecord);
        UpdatePressureUnit();
    } else if (ClearRecord(1) != 0) {
        // The storm stays empty; Cancel's restore gives exactly that.
        OnCancel();
        return false;
    }
    CDialog::OnInitDialog();
    SortAndEnableButtons();
    return true;
}

void CStormInfoDlg::ShowCurrentRecord() {
    if (g_currentRecord)
        LoadMembers(*g_currentRecord);
    UpdatePressureUnit();
    UpdateData(false);
    SortAndEnableButtons();
}

void CStormInfoDlg::SortAndEnableButtons() {
    m_util.SortList();
    const CoordInfo* record = g_currentRecord;
    const bool any = record != nullptr;
    m_btnPrev.EnableWindow(any && record->prev);
    m_btnNext.EnableWindow(any && record->next);
    m_btnNew.EnableWindow(true);
    m_btnDelete.EnableWindow(any);
    m_btnFirst.EnableWindow(any);
    m_btnLast.EnableWindow(any);
}

std::int16_t CStormInfoDlg::ClearRecord(std::int16_t append) {
    if (append != 0 && !m_listOps->AppendRecord(&g_currentRecord)) {
        ShowMessageBox(this,
                       QStringLiteral("There is not enough memory for a new coordinate.\nThe "
                                      "storm has not been changed."),
                       windowTitle(), MB_OK | MB_ICONSTOP);
        return -1;
    }
    m_longitude = m_latitude = 0.0;
    m_stormType = m_direction = m_travelSpeed = m_windSpeed = 0;
    m_pressure = 0.0;
    CoordInfo& record = *g_currentRecord;
    record.longitude = record.latitude = 0.0;
    record.stormType = record.direction = record.travelSpeed = record.windSpeed = 0;
    record.pressure = 0.0;
    // Behind every key of a two-digit year: an unstored record sorts last.
    record.timeKey = 99999999999999.9;
    SetDefaultDateTime();
    UpdatePressureUnit();
    UpdateData(false);
    return 0;
}

bool CStormInfoDlg::AcceptFields() {
    return UpdateData(true) && ValidateAndStore() == 0;
}

void CStormInfoDlg::Browse(Move move) {
    if (!AcceptFields())
        return;
    CoordInfo* record = g_currentRecord;
    switch (move) {
    case Move::First:
        record = record->head;
        break;
    case Move::Prev:
        record = record->prev ? record->prev : record;
        break;
    case Move::Next:
        record = record->next ? record->next : record;
        break;
    case Move::Last:
        while (record->next)
            record = record->next;
        break;
    }
    g_currentRecord = record;
    ShowCurrentRecord();
    SortAndEnableButtons();
    Invalidate(false);
}

void CStormInfoDlg::OnFirstCoordinate() {
    Browse(Move::First);
}

void CStormInfoDlg::OnPrevCoordinate() {
    Browse(Move::Prev);
}

void CStormInfoDlg::OnNextCoordinate() {
    Browse(Move::Next);
}

void CStormInfoDlg::OnLastCoordinate() {
    Browse(Move::Last);
}

void CStormInfoDlg::OnNewCoordinate() {
    if (!AcceptFields())
        return;
    CoordInfo* last = g_currentRecord;
    while (last->next)
        last = last->next;
    CoordInfo* const wasCurrent = g_currentRecord;
    g_currentRecord = last;
    if (ClearRecord(1) != 0) {
        g_currentRecord = wasCurrent;
        return;
    }
    SortAndEnableButtons();
}

void CStormInfoDlg::OnDeleteCoordinate() {
    CConfirmDeleteDlg confirm(this);
    if (confirm.DoModal() != IDOK)
        return;
    m_bChanged = 1;
    if (g_currentRecord->prev || g_currentRecord->next) {
        m_util.DeleteCurrent();
        ShowCurrentRecord();
        Invalidate(true);
    } else {
        ClearRecord(0);
    }
}

void CStormInfoDlg::OnOkButton() {
    if (!AcceptFields())
        return;
    m_util.SortList();
    CDialog::OnOK();
}

void CStormInfoDlg::OnCancel() {
    m_bChanged = 0;
    if (m_backupTaken)
        m_util.RestoreList();
    EndDialog(IDCANCEL);
}

void CStormInfoDlg::OnHelpButton() {
    // The topic of the Storm Information Box command.
    WinHelp(HID_BASE_COMMAND + ID_INFO_STORM);
}

bool CStormInfoDlg::OnCommand(int id) {
    switch (id) {
    case IDC_STORM_FIRST:
        OnFirstCoordinate();
        return true;
    case IDC_STORM_PREV:
        OnPrevCoordinate();
        return true;
    case IDC_STORM_NEXT:
        OnNextCoordinate();
        return true;
    case IDC_STORM_LAST:
        OnLastCoordinate();
        return true;
    case IDC_STORM_NEW:
        OnNewCoordinate();
        return true;
    case IDC_STORM_DELETE:
        OnDeleteCoordinate();
        return true;
    case IDC_STORM_OK:
        OnOkButton();
        return true;
    case IDC_STORM_HELP:
        OnHelpButton();
        return true;
    default:
        return CDialog::OnCommand(id);
    }
}
