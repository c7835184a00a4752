#include "platform/dialog.h"

#include "platform/ddx.h"
#include "platform/helpviewer.h"
#include "platform/messagebox.h"
#include "platform/modalrun.h"
#include "platform/winapp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <cmath>
#include <cstring>

namespace {

// Qt reads a single ampersand as a mnemonic; the templates mean the character.
QString ButtonText(const char* text) {
    return QString::fromLatin1(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

CDialog::CDialog(const DlgTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent), m_template(dialogTemplate) {}

CDialog::~CDialog() {
    // The controls outlive this part of the object; stop their notifications
    // reaching a half-destroyed dialog.
    for (auto& [id, widget] : m_controls)
        widget->removeEventFilter(this);
}

QRect CDialog::MapDialogRect(int x, int y, int cx, int cy) const {
    auto mapX = [this](int v) { return static_cast<int>(std::lround(v * m_baseUnitX / 4.0)); };
    auto mapY = [this](int v) { return static_cast<int>(std::lround(v * m_baseUnitY / 8.0)); };
    return QRect(mapX(x), mapY(y), mapX(cx), mapY(cy));
}

void CDialog::CreateControls() {
    if (m_created)
        return;
    m_created = true;

    // The templates name the classic dialog face; the metric-compatible free
    // face stands in for it where it is not installed.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont font(QString::fromLatin1(m_template.fontFace));
    font.setPointSize(m_template.pointSize);
    setFont(font);
    const QFontMetrics metrics(font);
    const int alphabetWidth = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseUnitX = (alphabetWidth / 26 + 1) / 2;
    m_baseUnitY = metrics.height();

    setWindowTitle(QString::fromLatin1(m_template.caption));
    // Whatever colours the application gives dialogs, a disabled control must
    // still look disabled and stay readable on the dialog's grey.
    QPalette colours = palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        colours.setColor(QPalette::Disabled, role, CWinApp::DisabledTextColor());
    setPalette(colours);
    // Caption and system menu only: no resizing, no help button in the title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(MapDialogRect(0, 0, m_template.cx, m_template.cy).size());

    QWidget* previous = nullptr;
    for (const DlgItemTemplate& item : m_template.items) {
        QWidget* widget = CreateControl(item);
        widget->setGeometry(MapDialogRect(item.x, item.y, item.cx, item.cy));
        if (item.kind == DlgItemKind::DropDownList) {
            // The rectangle's height is the dropped list; the closed box is one line.
            const QRect r = widget->geometry();
            const int closed = widget->sizeHint().height();
            widget->setGeometry(r.x(), r.y(), r.width(), closed);
            auto* combo = static_cast<QComboBox*>(widget);
            const int rows = (r.height() - closed) / std::max(1, metrics.height());
            combo->setMaxVisibleItems(std::max(2, rows));
        }
        if (item.kind == DlgItemKind::GroupBox)
            widget->lower();
        if (item.id != IDC_STATIC)
            m_controls.emplace(item.id, widget);
        if (widget->focusPolicy() != Qt::NoFocus) {
            if (previous)
                setTabOrder(previous, widget);
            previous = widget;
        }
    }
    for (const DlgListInit& list : m_template.lists) {
        if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(list.id))) {
            for (const char* text : list.strings)
                combo->addItem(QString::fromLatin1(text));
        }
    }
    for (const DlgItemTemplate& item : m_template.items) {
        if (QWidget* widget = GetDlgItem(item.id)) {
            WidenToFit(item, widget);
            HeightenToFit(item, widget);
        }
    }
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, [this] { OnHelpKey(); });
}

void CDialog::OnHelpKey() {
    for (const DlgItemTemplate& item : m_template.items)
        if ((item.kind == DlgItemKind::PushButton || item.kind == DlgItemKind::DefPushButton) &&
            std::strcmp(item.text, "Help") == 0) {
            PressButton(item.id);
            return;
        }
    ::WinHelp(0, HelpCommand::Index);
}

void CDialog::HeightenToFit(const DlgItemTemplate& item, QWidget* widget) {
    // A check box or radio button laid out lower than Qt's indicator would have
    // its square cut at top and bottom. It grows about its middle, so it stays
    // on its row, but never into a control above or below it.
    if (item.kind != DlgItemKind::AutoCheckBox && item.kind != DlgItemKind::AutoRadioButton)
        return;
    const QRect own = widget->geometry();
    const int wanted = widget->sizeHint().height();
    if (wanted <= own.height())
        return;
    int top = own.center().y() - (wanted - 1) / 2;
    int bottom = top + wanted - 1;
    for (const DlgItemTemplate& other : m_template.items) {
        if (&other == &item || other.kind == DlgItemKind::GroupBox)
            continue;
        const QRect r = MapDialogRect(other.x, other.y, other.cx, other.cy);
        const bool columnsMeet = r.left() < own.right() && r.right() > own.left();
        if (!columnsMeet)
            continue;
        if (r.bottom() < own.top())
            top = std::max(top, r.bottom() + 1);
        else if (r.top() > own.bottom())
            bottom = std::min(bottom, r.top() - 1);
    }
    top = std::min(top, own.top());
    bottom = std::max(bottom, own.bottom());
    widget->setGeometry(own.left(), top, own.width(), bottom - top + 1);
}

void CDialog::WidenToFit(const DlgItemTemplate& item, QWidget* widget) {
    // Qt's check marks and drop-down arrows take more room than the templates
    // were laid out for. A control whose text would be cut grows to the right
    // into free space: up to the next control beside it, the frame it stands
    // in, or the dialog's edge, so the layout stays as the template draws it.
    if (auto* push = qobject_cast<QPushButton*>(widget)) {
        // Push buttons keep their rectangles; the text needs its frame's room.
        constexpr int kFrame = 4;
        if (push->fontMetrics().horizontalAdvance(push->text()) + kFrame > push->width())
            NarrowToFit(push, push->width() - kFrame);
        return;
    }
    const bool grows = item.kind == DlgItemKind::AutoCheckBox ||
                       item.kind == DlgItemKind::AutoRadioButton ||
                       item.kind == DlgItemKind::DropDownList;
    const QRect own = widget->geometry();
    // Rows that only touch at their edges do not block each other.
    const QRect row = own.adjusted(0, own.height() / 4, 0, -own.height() / 4);
    int wanted = widget->sizeHint().width();
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Room for the longest entry beside the arrow.
        const QFontMetrics metrics(combo->font());
        int longest = 0;
        for (int i = 0; i < combo->count(); ++i)
            longest = std::max(longest, metrics.horizontalAdvance(combo->itemText(i)));
        wanted = std::max(wanted, longest + combo->height() + 2 * m_baseUnitX);
    }
    if (!grows || wanted <= own.width())
        return;
    const int gap = std::max(1, m_baseUnitX / 2);
    int limit = width() - gap;
    for (const DlgItemTemplate& other : m_template.items) {
        if (&other == &item)
            continue;
        const QRect r = MapDialogRect(other.x, other.y, other.cx, other.cy);
        const bool rowsMeet = r.top() < row.bottom() && r.bottom() > row.top();
        if (!rowsMeet)
            continue;
        if (r.left() > own.left())
            limit = std::min(limit, r.left() - gap);
        else if (other.kind == DlgItemKind::GroupBox && r.right() > own.left())
            limit = std::min(limit, r.right() - gap);
    }
    const int newWidth = std::min(wanted, limit - own.left());
    if (newWidth > own.width())
        widget->resize(newWidth, own.height());
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && wanted > widget->width()) {
        const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
        NarrowToFit(button, button->width() - (wanted - textWidth));
    }
}

void CDialog::NarrowToFit(QAbstractButton* button, int room) {
    // A text that does not fit its control even where the control may grow
    // is drawn a little narrower rather than cut off; it stays whole and readable.
    if (room <= 0)
        return;
    QFont narrow = button->font();
    for (int stretch = 99; stretch >= 80; --stretch) {
        narrow.setStretch(stretch);
        if (QFontMetrics(narrow).horizontalAdvance(button->text()) <= room)
            break;
    }
    button->setFont(narrow);
}

QWidget* CDialog::CreateControl(const DlgItemTemplate& item) {
    const bool tabStop = (item.flags & DIF_TABSTOP) != 0;
    const int id = item.id;
    QWidget* widget = nullptr;
    switch (item.kind) {
    case DlgItemKind::PushButton:
    case DlgItemKind::DefPushButton: {
        auto* button = new QPushButton(ButtonText(item.text), this);
        button->setAutoDefault(true);
        button->setDefault(item.kind == DlgItemKind::DefPushButton);
        connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
        widget = button;
        break;
    }
    case DlgItemKind::AutoRadioButton:
    case DlgItemKind::AutoCheckBox: {
        QAbstractButton* button = nullptr;
        if (item.kind == DlgItemKind::AutoRadioButton)
            button = new QRadioButton(ButtonText(item.text), this);
        else
            button = new QCheckBox(ButtonText(item.text), this);
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        widget = button;
        break;
    }
    case DlgItemKind::Edit: {
        auto* edit = new QLineEdit(QString::fromLatin1(item.text), this);
        edit->setFrame((item.flags & DIF_BORDER) != 0);
        edit->installEventFilter(this);
        widget = edit;
        break;
    }
    case DlgItemKind::DropDownList:
        widget = new QComboBox(this);
        break;
    case DlgItemKind::Static: {
        auto* label = new QLabel(QString::fromLatin1(item.text), this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget = label;
        break;
    }
    case DlgItemKind::GroupBox:
        widget = new QGroupBox(ButtonText(item.text), this);
        break;
    }
    if (item.kind == DlgItemKind::Static || item.kind == DlgItemKind::GroupBox)
        widget->setFocusPolicy(Qt::NoFocus);
    else
        widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    return widget;
}

int CDialog::DoModal() {
    CreateControls();
    m_ended = false;
    m_result = -1;
    if (OnInitDialog()) {
        for (const DlgItemTemplate& item : m_template.items) {
            QWidget* widget = GetDlgItem(item.id);
            if (widget && (item.flags & DIF_TABSTOP) && widget->isEnabled()) {
                GotoDlgCtrl(item.id);
                break;
            }
        }
    }
    if (m_ended)
        return m_result;
    // A dialog made without a parent is owned by the active main window, so
    // it is centred on it and stays above it.
    if (!parentWidget()) {
        if (QWidget* owner = QApplication::activeWindow(); owner && owner != this)
            setParent(owner, windowFlags() | Qt::Dialog);
    }
    RunModal(*this);
    return m_ended ? m_result : -1;
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::OnCommand(int id) {
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

void CDialog::OnEditKillFocus(int) {}

void CDialog::reject() {
    // Escape and the close box end the dialog the way the Cancel button does.
    OnCancel();
}

bool CDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        for (const auto& [id, widget] : m_controls) {
            if (widget == watched) {
                OnEditKillFocus(id);
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return !dx.Failed();
}

QWidget* CDialog::GetDlgItem(int id) const {
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

QString CDialog::GetDlgItemText(int id) const {
    QWidget* widget = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text().replace(QLatin1String("&&"), QLatin1String("&"));
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    return {};
}

void CDialog::SetDlgItemText(int id, const QString& text) {
    QWidget* widget = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QString escaped = text;
        button->setText(escaped.replace(QLatin1Char('&'), QLatin1String("&&")));
    }
}

void CDialog::EndDialog(int result) {
    m_ended = true;
    m_result = result;
    QDialog::done(result);
}

void CDialog::GotoDlgCtrl(int id) {
    QWidget* widget = GetDlgItem(id);
    if (!widget)
        return;
    widget->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
}

void CDialog::Invalidate(bool) {
    update();
}

void CDialog::WinHelp(unsigned long context) {
    ::WinHelp(static_cast<unsigned>(context), HelpCommand::Context);
}

bool CDialog::PressButton(int id) {
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

int CDialog::FocusedId() const {
    QWidget* focused = focusWidget();
    for (const auto& [id, widget] : m_controls) {
        if (widget == focused)
            return id;
    }
    return 0;
}
