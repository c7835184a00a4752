#include "app/aboutdlg.h"

#include "platform/ctrlid.h"
#include "platform/framewnd.h"
#include "platform/modalrun.h"
#include "platform/winapp.h"
#include "res/abouttemplate.h"
#include "res/controlids.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

// The dialog's own font; "System" is not a font here, so its look is taken
// from a plain sans-serif face of the same size.
QFont DialogFont(const AboutTemplateDef& t) {
    QFont font(t.fontName, t.pointSize);
    font.setStyleHint(QFont::SansSerif);
    font.setFamilies({"Liberation Sans", "DejaVu Sans", "Sans Serif"});
    return font;
}

// Without a parent the box belongs to the main window.
QWidget* MainWindow() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent ? parent : MainWindow()) {
    m_lines = {"Brackwater Storm Software", "Galeplot follows tropical storms across",
               "the Atlantic, the Gulf and the Caribbean.",
               "Questions and reports: see the Help menu.", ""};

    const AboutTemplateDef& t = g_aboutTemplate;
    setWindowTitle(t.caption);
    setFont(DialogFont(t));
    // Dialog units: a quarter of the average character width across, an
    // eighth of the character height down.
    const QFontMetrics metrics(font());
    const double unitX = metrics.averageCharWidth() / 4.0;
    const double unitY = metrics.height() / 8.0;
    auto rect = [&](const AboutItemDef& item) {
        return QRect(qRound(item.x * unitX), qRound(item.y * unitY), qRound(item.cx * unitX),
                     qRound(item.cy * unitY));
    };
    setFixedSize(qRound(t.cx * unitX), qRound(t.cy * unitY));

    for (const AboutItemDef& item : g_aboutItems) {
        QWidget* widget = nullptr;
        switch (item.kind) {
        case AboutItemDef::Icon: {
            auto* icon = new QLabel(this);
            icon->setPixmap(QPixmap(item.text));
            widget = icon;
            break;
        }
        case AboutItemDef::Text: {
            auto* label = new QLabel(QString::fromUtf8(item.text), this);
            label->setTextFormat(Qt::PlainText);
            if (item.id >= IDC_ABOUT_LINE1 && item.id < IDC_ABOUT_LINE1 + 5)
                m_lineLabels[item.id - IDC_ABOUT_LINE1] = label;
            widget = label;
            break;
        }
        case AboutItemDef::Button: {
            auto* button = new QPushButton(QString::fromUtf8(item.text), this);
            button->setDefault(true);
            button->setAutoDefault(true);
            connect(button, &QPushButton::clicked, this, &QDialog::accept);
            widget = button;
            break;
        }
        case AboutItemDef::Frame:
            widget = new QGroupBox(QString::fromUtf8(item.text), this);
            widget->lower();
            break;
        }
        widget->setGeometry(rect(item));
        if (item.id != 0xFFFF)
            SetDlgCtrlID(widget, item.id);
    }
}

int CAboutDlg::DoModal() {
    // The contact lines go into their boxes as the dialog starts.
    for (int i = 0; i < 5; ++i)
        if (m_lineLabels[i])
            m_lineLabels[i]->setText(m_lines[i]);
    return RunModal(*this);
}
