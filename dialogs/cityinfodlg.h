#pragma once

#include "model/citytable.h"
#include "model/stormutil.h"
#include "platform/dialog.h"
#include "platform/dialogcontrols.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string>

// The city information dialog: browses and edits the city table in place; OK
// writes the city file, Cancel reads it back.
class CCityInfoDlg : public CDialog {
public:
    // Reads the city file, so every run starts from it.
    explicit CCityInfoDlg(QWidget* parent = nullptr);

    virtual std::int16_t ReadCityFile();
    virtual std::int16_t WriteCityFile();
    virtual std::int16_t StoreCurrentCity();
    virtual void ShowCurrentCity();
    virtual void SortAndEnableButtons();
    virtual void ClearCityFields();

    CStormUtil m_util;
    CButton m_btnDelete, m_btnPrev, m_btnNext, m_btnNew, m_btnLast, m_btnFirst;
    QString m_cityName;
    double m_cityLatitude = 0.0;
    double m_cityLongitude = 0.0;
    std::int16_t m_bShowOnMap = 0;
    std::int16_t m_bMarker = 0;
    QString m_distanceText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id) override;

    void OnFirstCity();
    void OnPrevCity();
    void OnNextCity();
    void OnLastCity();
    void OnNewCity();
    void OnDeleteCity();
    void OnHelpButton();

private:
    void Browse(int target);
    // An empty table has no city to show: the fields wait for New.
    void EnableFields(bool enable);
    bool TableIsEmpty() const { return g_cityCount == 0; }

    // Before OK writes the file: asks when the file held more cities than the
    // table keeps, or changed since it was read; false when the user said No.
    bool MayWriteCityFile();

    // The table as the run started, for Cancel when there is no file to reread.
    std::array<std::string, kCitySlots> m_startLines;
    std::int16_t m_startCount = 0;
    // What the last read of the file found.
    CityFileRead m_fileRead;
    // Why the last write of the file failed: "PATH: reason".
    std::string m_writeError;
};
