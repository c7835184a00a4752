#pragma once

#include "platform/dialogtemplate.h"

#include <QDialog>
#include <QString>
#include <map>

class CDataExchange;
class QAbstractButton;

// A modal dialog built from a template table: each control at its rectangle in
// dialog units, with its id, in template order (the tab order).
class CDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDialog(const DlgTemplate& dialogTemplate, QWidget* parent = nullptr);
    ~CDialog() override;

    // Builds the controls, runs OnInitDialog and the modal loop; returns the
    // code given to EndDialog (IDOK, IDCANCEL, ...), or -1 if the dialog could
    // not be run.
    virtual int DoModal();

    bool UpdateData(bool saveAndValidate = true);
    QWidget* GetDlgItem(int id) const;
    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);
    void EndDialog(int result);
    // Moves the focus to a control and selects its text, as the dialog manager
    // does when it tabs into an edit box.
    void GotoDlgCtrl(int id);
    void Invalidate(bool erase = true);
    // Shows a help topic by its context number; the dialog stays open.
    void WinHelp(unsigned long context);

    // For whoever drives the dialog: presses a button as a click would, if it
    // is enabled and visible to the user. Returns false when it is disabled.
    bool PressButton(int id);
    int FocusedId() const;

    const DlgTemplate& Template() const { return m_template; }
    int TemplateId() const { return m_template.id; }
    bool IsEnded() const { return m_ended; }
    int ModalResult() const { return m_result; }
    int BaseUnitX() const { return m_baseUnitX; }
    int BaseUnitY() const { return m_baseUnitY; }
    QRect MapDialogRect(int x, int y, int cx, int cy) const;

protected:
    // Returning true lets the system put the focus on the first tab stop.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    // A button was pressed; returns true when handled. The default handles
    // IDOK and IDCANCEL.
    virtual bool OnCommand(int id);
    // An edit box lost the keyboard focus.
    virtual void OnEditKillFocus(int id);

    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    QWidget* CreateControl(const DlgItemTemplate& item);
    void WidenToFit(const DlgItemTemplate& item, QWidget* widget);
    void HeightenToFit(const DlgItemTemplate& item, QWidget* widget);
    void NarrowToFit(QAbstractButton* button, int room);
    // F1: what the dialog's Help button does, or the help contents without one.
    void OnHelpKey();

    const DlgTemplate& m_template;
    std::map<int, QWidget*> m_controls;
    bool m_created = false;
    bool m_ended = false;
    int m_result = -1;
    int m_baseUnitX = 0;
    int m_baseUnitY = 0;
};
