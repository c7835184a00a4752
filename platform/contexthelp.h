#pragma once

#include <QObject>
#include <functional>

// Context-help mode (Shift+F1 or the toolbar's help button): the cursor
// becomes the help cursor and the next click on a menu item or a toolbar
// button opens that command's topic instead of carrying the command out.
// Escape or a click elsewhere leaves the mode; a click elsewhere opens the
// topic of the window clicked.
class CContextHelpMode : public QObject {
    Q_OBJECT
public:
    // helpForCommand gets a command id; helpForWindow is used for any other
    // click in the program's windows.
    CContextHelpMode(std::function<void(unsigned)> helpForCommand,
                     std::function<void()> helpForWindow);
    ~CContextHelpMode() override;

    void Enter();
    void Leave();
    bool IsActive() const { return m_active; }

    // A command that arrives during the mode (a menu item chosen with the
    // keyboard, say): its topic is shown and the mode ends. Returns true when
    // the mode took the command.
    bool TakeCommand(unsigned id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(unsigned)> m_helpForCommand;
    std::function<void()> m_helpForWindow;
    bool m_active = false;
};
