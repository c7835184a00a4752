#include "dialogs/cityinfodlg.h"

#include "dialogs/confirmdeletedlg.h"
#include "dialogs/dialogtext.h"
#include "model/coordinfo.h"
#include "model/distance.h"
#include "platform/ddx.h"
#include "platform/frameworkids.h"
#include "platform/messagebox.h"
#include "res/commandids.h"
#include "res/controlids.h"
#include "res/dialogtemplates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kFieldIds[] = {IDC_CITY_NAME, IDC_CITY_LATITUDE, IDC_CITY_LONGITUDE,
                             IDC_CITY_SHOW_ON_MAP, IDC_CITY_MARKER};
constexpr int kCityLimit = 95;

} // namespace

CCityInfoDlg::CCityInfoDlg(QWidget* parent) : CDialog(g_cityInfoTemplate, parent) {
    ReadCityFile();
    m_startLines = g_cityLines;
    m_startCount = g_cityCount;
}

std::int16_t CCityInfoDlg::ReadCityFile() {
    // A FIFO or device in the file's place is refused, never waited on.
    return static_cast<std::int16_t>(
        ::ReadCityFile(kCityFileName, InputKind::regularFile, &m_fileRead));
}

std::int16_t CCityInfoDlg::WriteCityFile() {
    // By its full name, so that the reason of a failure says where it is.
    const std::string path =
        QFile::encodeName(QDir::current().absoluteFilePath(kCityFileName)).toStdString();
    m_writeError.clear();
    return static_cast<std::int16_t>(::WriteCityFile(path, &m_writeError, OutputKind::regularFile));
}

bool CCityInfoDlg::MayWriteCityFile() {
    if (m_fileRead.droppedLines > 0) {
        const QString question =
            QStringLiteral("%1 holds %2 cities; only the first %3 can be kept. Write it anyway?")
                .arg(QLatin1String(kCityFileName))
                .arg(kCitySlots + m_fileRead.droppedLines)
                .arg(kCitySlots);
        if (ShowMessageBox(this, question, AppTitle(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    // Another window on the same folder may have written it meanwhile.
    if (ChangedSince(kCityFileName, m_fileRead.stamp)) {
        const QString question =
            QStringLiteral("%1 was changed by another program since it was read. Overwrite it?")
                .arg(QLatin1String(kCityFileName));
        if (ShowMessageBox(this, question, AppTitle(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    return true;
}

void CCityInfoDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_CITY_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_CITY_PREV, m_btnPrev);
    DDX_Control(pDX, IDC_CITY_NEXT, m_btnNext);
    DDX_Control(pDX, IDC_CITY_NEW, m_btnNew);
    DDX_Control(pDX, IDC_CITY_LAST, m_btnLast);
    DDX_Control(pDX, IDC_CITY_FIRST, m_btnFirst);
    DDX_Text(pDX, IDC_CITY_NAME, m_cityName);
    DDV_MaxChars(pDX, m_cityName, 25);
    DDX_Text(pDX, IDC_CITY_LATITUDE, m_cityLatitude);
    DDV_MinMaxDouble(pDX, m_cityLatitude, 10, 45);
    DDX_Text(pDX, IDC_CITY_LONGITUDE, m_cityLongitude);
    DDV_MinMaxDouble(pDX, m_cityLongitude, 45, 105);
    DDX_Check(pDX, IDC_CITY_SHOW_ON_MAP, m_bShowOnMap);
    DDX_Check(pDX, IDC_CITY_MARKER, m_bMarker);
    DDX_Text(pDX, IDC_CITY_DISTANCE, m_distanceText);
}

bool CCityInfoDlg::OnInitDialog() {
    g_currentCity = 0;
    if (TableIsEmpty()) {
        ClearCityFields();
        m_distanceText.clear();
        EnableFields(false);
    } else {
        ShowCurrentCity();
    }
    CDialog::OnInitDialog();
    SortAndEnableButtons();
    return true;
}

void CCityInfoDlg::EnableFields(bool enable) {
    for (int id : kFieldIds) {
        if (QWidget* field = GetDlgItem(id))
            field->setEnabled(enable);
    }
}

void CCityInfoDlg::ShowCurrentCity() {
    const CityFields city = ParseCityLine(g_cityLines[g_currentCity]);
    m_cityName = QString::fromStdString(CityNameFromTable(city.name));
    m_cityLatitude = city.latitude;
    m_cityLongitude = city.longitude;
    m_bMarker = static_cast<std::int16_t>(city.marker);
    m_bShowOnMap = static_cast<std::int16_t>(city.display);
    if (g_currentRecord) {
        // A position at no number (NaN) or off the globe (latitude 1e300) has
        // no distance, whatever the formula makes of it.
        const auto onGlobe = [](double latitude, double longitude) {
            return std::isfinite(latitude) && std::isfinite(longitude) &&
                   std::fabs(latitude) <= 90.0;
        };
        const double distance =
            onGlobe(city.latitude, city.longitude) &&
                    onGlobe(g_currentRecord->latitude, g_currentRecord->longitude)
                ? GreatCircleMiles(city.latitude, city.longitude, g_currentRecord->latitude,
                                   g_currentRecord->longitude)
                : std::nan("");
        // Whole miles, the fraction dropped; no cast may pretend to a number.
        constexpr double kLongRange = 9.0e18;
        if (std::isfinite(distance) && std::fabs(distance) < kLongRange) {
            // Both texts go in at once, so a name holding "%2" stays as it was typed.
            const long miles = static_cast<long>(distance);
            m_distanceText = QStringLiteral("The distance from %1 to the current storm location "
                                            "is approximately %2 miles.")
                                 .arg(m_cityName, QString::number(miles));
        } else {
            m_distanceText = QStringLiteral("The distance from %1 to the current storm location "
                                            "is unknown.")
                                 .arg(m_cityName);
        }
    } else {
        m_distanceText = QStringLiteral("When a storm is being tracked the approximate distance "
                                        "from %1 to the storm location will be displayed here.")
                             .arg(m_cityName);
    }
    UpdateData(false);
    SortAndEnableButtons();
}

std::int16_t CCityInfoDlg::StoreCurrentCity() {
    if (!UpdateData(true))
        return -1;
    CityFields city;
    std::string refused;
    if (!CityNameToTable(m_cityName.toStdString(), &city.name, &refused)) {
        // The city file cannot hold it: say so rather than store something else.
        GotoDlgCtrl(IDC_CITY_NAME);
        ShowMessageBox(this,
                       RefusedCharacterMessage(QString::fromStdString(refused),
                                               QString::fromLatin1(kCityFileName)),
                       QStringLiteral("Text Error"), MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    city.longitude = m_cityLongitude;
    city.latitude = m_cityLatitude;
    city.marker = m_bMarker;
    city.display = m_bShowOnMap;
    g_cityLines[g_currentCity] = FormatCityLine(city);
    SortAndEnableButtons();
    return 0;
}

void CCityInfoDlg::SortAndEnableButtons() {
    SortCityTable();
    const int count = g_cityCount;
    const bool any = count > 0;
    const bool several = count > 1;
    m_btnPrev.EnableWindow(several && g_currentCity > 0);
    m_btnNext.EnableWindow(several && g_currentCity < count - 1);
    m_btnNew.EnableWindow(true);
    m_btnDelete.EnableWindow(any);
    m_btnFirst.EnableWindow(any);
    m_btnLast.EnableWindow(any);
}

void CCityInfoDlg::ClearCityFields() {
    m_cityName.clear();
    m_cityLatitude = 0.0;
    m_cityLongitude = 0.0;
    // A new city is shown and marked unless the user clears the boxes.
    m_bShowOnMap = 1;
    m_bMarker = 1;
}

void CCityInfoDlg::Browse(int target) {
    if (StoreCurrentCity() == -1)
        return;
    if (target < 0 || target >= g_cityCount)
        return;
    g_currentCity = static_cast<std::int16_t>(target);
    ShowCurrentCity();
}

void CCityInfoDlg::OnFirstCity() {
    Browse(0);
}

void CCityInfoDlg::OnPrevCity() {
    Browse(g_currentCity - 1);
}

void CCityInfoDlg::OnNextCity() {
    Browse(g_currentCity + 1);
}

void CCityInfoDlg::OnLastCity() {
    Browse(g_cityCount - 1);
}

void CCityInfoDlg::OnNewCity() {
    // With an empty table the fields hold no city yet, so there is nothing to store.
    if (!TableIsEmpty() && StoreCurrentCity() == -1)
        return;
    if (g_cityCount >= kCityLimit) {
        ShowMessageBox(this,
                       QStringLiteral("The maximum number of citys have been reached\nIf you "
                                      "would like to add more you must first delete\nsome you "
                                      "are not using."),
                       QStringLiteral("Maximum Number Of Citys Reached"), MB_OK | MB_ICONSTOP);
        return;
    }
    ClearCityFields();
    EnableFields(true);
    g_currentCity = g_cityCount;
    ++g_cityCount;
    GotoDlgCtrl(IDC_CITY_NAME);
    SortAndEnableButtons();
    UpdateData(false);
}

void CCityInfoDlg::OnDeleteCity() {
    CConfirmDeleteDlg confirm(this);
    if (confirm.DoModal() != IDOK)
        return;
    for (int slot = g_currentCity + 1; slot < g_cityCount; ++slot)
        g_cityLines[slot - 1] = g_cityLines[slot];
    g_cityLines[g_cityCount - 1] = kEmptyCitySlot;
    if (g_currentCity > 0)
        --g_currentCity;
    if (g_cityCount == 1) {
        // The one slot stays counted and blank until a city is typed into it.
        ClearCityFields();
    } else {
        --g_cityCount;
        ShowCurrentCity();
    }
    UpdateData(false);
    SortAndEnableButtons();
}

void CCityInfoDlg::OnOK() {
    if (!TableIsEmpty() && StoreCurrentCity() == -1)
        return;
    if (!MayWriteCityFile())
        return; // the file stays as it is, the dialog open
    if (WriteCityFile() != 0) {
        // The old file is still there; the user may try again or leave with Cancel.
        // The box keeps its words; where and why go to standard error.
        std::fprintf(stderr, "%s: %s; the cities are not saved\n",
                     qPrintable(QCoreApplication::applicationName()), m_writeError.c_str());
        ShowMessageBox(this, QStringLiteral("ERROR: Could Not Save City Information"),
                       QStringLiteral("CITY ERROR"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}

void CCityInfoDlg::OnCancel() {
    if (ReadCityFile() != 0) {
        // No file to reread: put back the table as this run found it.
        g_cityLines = m_startLines;
        g_cityCount = m_startCount;
    }
    EndDialog(IDCANCEL);
}

void CCityInfoDlg::OnHelpButton() {
    // The topic of the City Information Box command.
    WinHelp(HID_BASE_COMMAND + ID_INFO_CITY);
}

bool CCityInfoDlg::OnCommand(int id) {
    switch (id) {
    case IDC_CITY_FIRST:
        OnFirstCity();
        return true;
    case IDC_CITY_PREV:
        OnPrevCity();
        return true;
    case IDC_CITY_NEXT:
        OnNextCity();
        return true;
    case IDC_CITY_LAST:
        OnLastCity();
        return true;
    case IDC_CITY_NEW:
        OnNewCity();
        return true;
    case IDC_CITY_DELETE:
        OnDeleteCity();
        return true;
    case IDC_CITY_HELP:
        OnHelpButton();
        return true;
    default:
        return CDialog::OnCommand(id);
    }
}
