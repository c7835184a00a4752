#include "tests/support/appfixture.h"

#include "model/coordinfo.h"
#include "model/stormfile.h"
#include "model/stormutil.h"
#include "platform/cmdtarget.h"
#include "platform/doctemplate.h"
#include "platform/modalrun.h"
#include "platform/view.h"
#include "view/displayswitches.h"
#include "view/paintflags.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>

void AppTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    QDir().mkpath(m_dir.filePath("config"));
    QDir().mkpath(m_dir.filePath("work"));
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toUtf8());
    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(m_dir.filePath("work"));

    SetMessageBoxHandler([this](const MessageBoxRequest& r) {
        m_boxes.push_back(r);
        if (m_answers.empty())
            return static_cast<int>(IDOK);
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
    SetFileDialogHandler([this](const FileDialogRequest& r) {
        m_fileDialogs.push_back(r);
        if (m_paths.empty())
            return QString();
        QString path = m_paths.front();
        m_paths.pop_front();
        return path;
    });
    SetHelpHandler([this](const HelpRequest& r) { m_help.push_back(r); });
    SetModalRunHandler([this](QDialog& d) {
        m_modalTitles.push_back(d.windowTitle());
        return m_modal ? m_modal(d) : static_cast<int>(QDialog::Rejected);
    });
    Start();
}

void AppTest::TearDown() {
    Stop();
    SetMessageBoxHandler({});
    SetFileDialogHandler({});
    SetHelpHandler({});
    SetModalRunHandler({});
    QDir::setCurrent(m_oldCwd);
    if (m_oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
}

void AppTest::Start() {
    // Each run of the program starts with every display switch on.
    g_showGrid = g_showLabelsAndCities = g_drawPath = g_shrinkAndGrow = 1;
    m_app = std::make_unique<CSquallApp>();
    ASSERT_TRUE(m_app->InitInstance());
    Settle();
}

void AppTest::Stop() {
    if (!m_app)
        return;
    m_app->ExitInstance();
    m_app.reset();
    Settle();
}

CMainFrame* AppTest::Frame() const {
    return dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
}

CDocument* AppTest::Doc() const {
    return m_app->GetDocTemplate()->GetDocument();
}

CView* AppTest::View() const {
    return m_app->GetDocTemplate()->GetView();
}

bool AppTest::Command(unsigned id) {
    const bool ran = Frame()->ExecuteCommand(id);
    Settle();
    return ran;
}

bool AppTest::MenuEnabled(unsigned id) {
    const auto actions = Frame()->MenuActions(id);
    EXPECT_FALSE(actions.empty()) << id;
    if (actions.empty())
        return false;
    Frame()->UpdateMenu(qobject_cast<QMenu*>(actions.front()->parent()));
    return actions.front()->isEnabled();
}

bool AppTest::MenuChecked(unsigned id) {
    const auto actions = Frame()->MenuActions(id);
    if (actions.empty())
        return false;
    Frame()->UpdateMenu(qobject_cast<QMenu*>(actions.front()->parent()));
    return actions.front()->isCheckable() && actions.front()->isChecked();
}

QByteArray AppTest::ProfileText() const {
    QFile f(m_dir.filePath("config/galeplot.ini"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString AppTest::TempPath(const QString& name) const {
    return m_dir.filePath("work/" + name);
}

void AppTest::WriteStorm(const QString& path, int records) const {
    CStormUtil util;
    CoordInfo* last = nullptr;
    for (int i = 0; i < records; ++i) {
        CoordInfo* r = util.AppendRecord(&last);
        r->longitude = 80.0 + i;
        r->latitude = 25.0 + i;
        r->windSpeed = static_cast<std::int16_t>(60 + 10 * i);
        SetText(r->dateText, "08/2" + std::to_string(i) + "/92");
        SetText(r->timeText, "11:30");
        last = r;
    }
    const std::string bytes = WriteStormBytes(last);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    util.FreeList(&last);
}

void AppTest::Settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}
