#include "platform/ddx.h"

#include "platform/dialog.h"
#include "platform/dialogcontrols.h"
#include "platform/messagebox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <cmath>
#include <limits>

QWidget* CDataExchange::PrepareCtrl(int id) {
    m_idLastControl = id;
    return m_pDlgWnd->GetDlgItem(id);
}

void CDataExchange::Fail(const QString& message) {
    m_failed = true;
    m_pDlgWnd->GotoDlgCtrl(m_idLastControl);
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

QString FormatDialogDouble(double value) {
    return QString::asprintf("%.*g", 15, value);
}

bool ParseDialogInteger(const QString& text, long long& value) {
    static const QRegularExpression pattern(QStringLiteral("^[ \\t]*([+-]?[0-9]+)[ \\t]*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    bool ok = false;
    value = match.captured(1).toLongLong(&ok);
    return ok;
}

bool ParseDialogDouble(const QString& text, double& value) {
    // Plain decimal notation only: no hexadecimal, infinities or NaN.
    static const QRegularExpression pattern(
        QStringLiteral("^[ \\t]*([+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?)[ \\t]*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    bool ok = false;
    value = match.captured(1).toDouble(&ok);
    return ok && std::isfinite(value);
}

namespace {

template <typename T> void ExchangeInteger(CDataExchange* pDX, int id, T& value) {
    if (pDX->Failed())
        return;
    pDX->PrepareCtrl(id);
    CDialog* dialog = pDX->m_pDlgWnd;
    if (!pDX->m_bSaveAndValidate) {
        dialog->SetDlgItemText(id, QString::number(value));
        return;
    }
    long long parsed = 0;
    // A number the member cannot hold is no integer the field accepts.
    if (!ParseDialogInteger(dialog->GetDlgItemText(id), parsed) ||
        parsed < std::numeric_limits<T>::min() || parsed > std::numeric_limits<T>::max()) {
        pDX->Fail(QStringLiteral("Please enter an integer."));
        return;
    }
    value = static_cast<T>(parsed);
}

} // namespace

void DDX_Control(CDataExchange* pDX, int id, CButton& button) {
    if (pDX->Failed() || button.Widget())
        return;
    button.Attach(qobject_cast<QAbstractButton*>(pDX->PrepareCtrl(id)));
}

void DDX_Radio(CDataExchange* pDX, int id, std::int16_t& value) {
    if (pDX->Failed())
        return;
    pDX->PrepareCtrl(id);
    CDialog* dialog = pDX->m_pDlgWnd;
    const auto& items = dialog->Template().items;
    std::size_t first = 0;
    while (first < items.size() && items[first].id != id)
        ++first;
    if (first == items.size())
        return;
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (std::size_t i = first; i < items.size(); ++i, ++index) {
        if (items[i].kind != DlgItemKind::AutoRadioButton ||
            (i > first && (items[i].flags & DIF_GROUP)))
            break;
        auto* radio = qobject_cast<QRadioButton*>(dialog->GetDlgItem(items[i].id));
        if (!radio)
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (radio->isChecked())
                value = static_cast<std::int16_t>(index);
        } else {
            // Exclusivity would keep one button on when the value selects none.
            radio->setAutoExclusive(false);
            radio->setChecked(index == value);
            radio->setAutoExclusive(true);
        }
    }
}

void DDX_CBIndex(CDataExchange* pDX, int id, std::int16_t& index) {
    if (pDX->Failed())
        return;
    auto* combo = qobject_cast<QComboBox*>(pDX->PrepareCtrl(id));
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate)
        index = static_cast<std::int16_t>(combo->currentIndex());
    else
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void DDX_Text(CDataExchange* pDX, int id, std::int16_t& value) {
    ExchangeInteger(pDX, id, value);
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    ExchangeInteger(pDX, id, value);
}

void DDX_Text(CDataExchange* pDX, int id, double& value) {
    if (pDX->Failed())
        return;
    pDX->PrepareCtrl(id);
    CDialog* dialog = pDX->m_pDlgWnd;
    if (!pDX->m_bSaveAndValidate) {
        dialog->SetDlgItemText(id, FormatDialogDouble(value));
        return;
    }
    double parsed = 0.0;
    if (!ParseDialogDouble(dialog->GetDlgItemText(id), parsed)) {
        pDX->Fail(QStringLiteral("Please enter a number."));
        return;
    }
    value = parsed;
}

void DDX_Text(CDataExchange* pDX, int id, QString& value) {
    if (pDX->Failed())
        return;
    pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = pDX->m_pDlgWnd->GetDlgItemText(id);
    else
        pDX->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Check(CDataExchange* pDX, int id, std::int16_t& value) {
    if (pDX->Failed())
        return;
    auto* button = qobject_cast<QAbstractButton*>(pDX->PrepareCtrl(id));
    if (!button)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = button->isChecked() ? 1 : 0;
    } else {
        // Two-state boxes: 1 and 2 tick the box, anything outside 0 to 2 reads as 0.
        const int shown = (value < 0 || value > 2) ? 0 : value;
        button->setChecked(shown != 0);
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue) {
    if (!pDX->m_bSaveAndValidate || pDX->Failed())
        return;
    if (value < minValue || value > maxValue)
        pDX->Fail(QStringLiteral("Please enter an integer between %1 and %2.")
                      .arg(minValue)
                      .arg(maxValue));
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minValue, double maxValue) {
    if (!pDX->m_bSaveAndValidate || pDX->Failed())
        return;
    if (value < minValue || value > maxValue)
        pDX->Fail(QStringLiteral("Please enter a number between %1 and %2.")
                      .arg(FormatDialogDouble(minValue), FormatDialogDouble(maxValue)));
}

void DDV_MaxChars(CDataExchange* pDX, const QString& value, int maxChars) {
    if (!pDX->m_bSaveAndValidate || pDX->Failed())
        return;
    if (value.length() > maxChars)
        pDX->Fail(QStringLiteral("Please enter no more than %1 characters.").arg(maxChars));
}
