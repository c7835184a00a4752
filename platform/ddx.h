#pragma once

#include <QString>
#include <cstdint>

class CButton;
class CDialog;
class QWidget;

// One pass of data exchange between a dialog's members and its controls. In the
// saving direction the first refused field wins: it gets the focus with its
// text selected, its message is shown, and every later exchange is skipped.
class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    QWidget* PrepareCtrl(int id);
    void Fail(const QString& message);
    bool Failed() const { return m_failed; }

    const bool m_bSaveAndValidate;
    CDialog* const m_pDlgWnd;
    int m_idLastControl = 0;

private:
    bool m_failed = false;
};

void DDX_Control(CDataExchange* pDX, int id, CButton& button);
// value is the index of the checked button of the group starting at id, -1 for none.
void DDX_Radio(CDataExchange* pDX, int id, std::int16_t& value);
void DDX_CBIndex(CDataExchange* pDX, int id, std::int16_t& index);
void DDX_Text(CDataExchange* pDX, int id, std::int16_t& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_Text(CDataExchange* pDX, int id, QString& value);
void DDX_Check(CDataExchange* pDX, int id, std::int16_t& value);

// Checks of the value just exchanged; they apply only in the saving direction.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minValue, double maxValue);
void DDV_MaxChars(CDataExchange* pDX, const QString& value, int maxChars);

// The text shown for a floating-point member: the general form, 15 significant digits.
QString FormatDialogDouble(double value);
// Parsers of the exchange: whole text, blanks allowed around the number.
bool ParseDialogInteger(const QString& text, long long& value);
bool ParseDialogDouble(const QString& text, double& value);
