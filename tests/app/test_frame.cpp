#include "app/aboutdlg.h"
#include "model/coordinfo.h"
#include "platform/ctrlid.h"
#include "platform/document.h"
#include "platform/screenwidth.h"
#include "platform/view.h"
#include "res/resource.h"
#include "tests/support/appfixture.h"
#include "view/displayswitches.h"
#include "view/statustext.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

using FrameTest = AppTest;

namespace {

// The toolbar as it stands: command ids, gaps as 0.
std::vector<unsigned> ToolbarEntries(QToolBar* bar) {
    std::vector<unsigned> ids;
    for (QAction* a : bar->actions())
        ids.push_back(a->isSeparator() ? 0u : a->data().toUInt());
    return ids;
}

// For its lifetime, every window is on a screen of that width.
class ScreenOfWidth {
public:
    explicit ScreenOfWidth(int width)
        : m_old(SetScreenWidthSource([width](const QWidget*) { return width; })) {}
    ~ScreenOfWidth() { SetScreenWidthSource(m_old); }
    ScreenOfWidth(const ScreenOfWidth&) = delete;
    ScreenOfWidth& operator=(const ScreenOfWidth&) = delete;

private:
    ScreenWidthSource m_old;
};

} // namespace

TEST_F(FrameTest, StartsMaximizedAsUntitled) {
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - UNTITLED");
    EXPECT_TRUE(Frame()->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(AppTitle(), "Galeplot Windows Application");
    EXPECT_EQ(g_currentRecord, nullptr);
}

TEST_F(FrameTest, ToolbarButtonsAndGapsInOrder) {
    auto* bar = qobject_cast<QToolBar*>(Frame()->GetDescendantWindow(AFX_IDW_TOOLBAR));
    ASSERT_NE(bar, nullptr);
    const std::vector<unsigned> expected = {0,
                                            ID_FILE_NEW,
                                            ID_FILE_OPEN,
                                            ID_FILE_SAVE,
                                            0,
                                            0,
                                            32772,
                                            32785,
                                            32786,
                                            0,
                                            0,
                                            32782,
                                            32781,
                                            32780,
                                            32779,
                                            0,
                                            0,
                                            32774,
                                            0,
                                            0,
                                            32773,
                                            32777,
                                            32778,
                                            32783,
                                            32784,
                                            0,
                                            0,
                                            ID_FILE_PRINT_PREVIEW,
                                            ID_FILE_PRINT,
                                            ID_APP_ABOUT,
                                            ID_CONTEXT_HELP};
    EXPECT_EQ(ToolbarEntries(bar), expected);
    EXPECT_EQ(bar->iconSize(), QSize(16, 15));
    EXPECT_TRUE(bar->isVisibleTo(Frame()));
}

TEST_F(FrameTest, ToolbarImagesComeFromTheStripInButtonOrder) {
    const QImage strip(":/pictures/toolbar.png");
    ASSERT_EQ(strip.size(), QSize(607, 15));
    // Twenty images, each with something drawn; nothing beyond them.
    std::vector<QImage> images;
    for (int i = 0; i < 20; ++i) {
        const QImage image = strip.copy(i * 16, 0, 16, 15);
        bool drawn = false;
        for (int y = 0; y < 15 && !drawn; ++y)
            for (int x = 0; x < 16 && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) != 0;
        EXPECT_TRUE(drawn) << "image " << i;
        for (const QImage& other : images)
            EXPECT_NE(image, other) << "image " << i << " repeats an earlier one";
        images.push_back(image);
    }
    for (int y = 0; y < 15; ++y)
        for (int x = 320; x < 607; ++x)
            ASSERT_EQ(qAlpha(strip.pixel(x, y)), 0) << x << "," << y;
}

TEST_F(FrameTest, StatusBarHasSixPanesAndOnlyTheFirstStretches) {
    auto* bar = dynamic_cast<CStatusBar*>(Frame()->GetDescendantWindow(STATUS_BAR_ID));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, &Frame()->StatusBar());
    ASSERT_EQ(bar->GetCount(), 6);
    const int widths[] = {100, 100, 100, 75, 100, 115};
    Frame()->showNormal();
    Frame()->resize(1000, 500);
    Frame()->show();
    Settle();
    const int narrow0 = bar->Pane(0)->width();
    // The given widths, all widened by one factor when the font needs it.
    const double scale = bar->PaneScale();
    EXPECT_GE(scale, 1.0);
    auto width = [&](int i) { return static_cast<int>(std::ceil(widths[i] * scale)); };
    EXPECT_GE(narrow0, width(0));
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(bar->Pane(i)->width(), width(i)) << i;
    Frame()->resize(1500, 500);
    Settle();
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(bar->Pane(i)->width(), width(i)) << i;
    EXPECT_EQ(bar->Pane(0)->width(), narrow0 + 500) << "pane 0 takes all the extra width";
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(bar->GetPaneText(i).isEmpty());
}

TEST_F(FrameTest, EveryPaneHoldsItsWidestTextInTheFontInUse) {
    // On a screen wide enough for the texts in either size of type.
    const ScreenOfWidth screen(4000);
    auto* bar = dynamic_cast<CStatusBar*>(Frame()->GetDescendantWindow(STATUS_BAR_ID));
    ASSERT_NE(bar, nullptr);
    Frame()->showNormal();
    Frame()->resize(1000, 500);
    Frame()->show();
    Settle();
    const auto widest = WidestStatusPaneTexts();
    EXPECT_NE(std::find(widest[2].begin(), widest[2].end(), "Longitude: 101.25"), widest[2].end());
    EXPECT_NE(std::find(widest[2].begin(), widest[2].end(), "Longitude: -150.00"), widest[2].end());
    EXPECT_NE(std::find(widest[5].begin(), widest[5].end(), "Time: 12:00 A.M."), widest[5].end());
    auto allFit = [&](const char* when) {
        for (int i = 0; i < 6; ++i)
            for (const std::string& text : widest[static_cast<std::size_t>(i)]) {
                QLabel* pane = bar->Pane(i);
                bar->SetPaneText(i, QString::fromStdString(text));
                EXPECT_LE(pane->sizeHint().width(), pane->width()) << when << ": " << text;
            }
    };
    allFit("default font");
    const double scale = bar->PaneScale();
    // Twice the size of type: the panes grow together and still hold their texts.
    QFont big = bar->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    bar->setFont(big);
    Settle();
    EXPECT_GT(bar->PaneScale(), scale);
    allFit("large font");
    const double wide = bar->PaneScale();
    EXPECT_EQ(bar->Pane(3)->width(), static_cast<int>(std::ceil(75 * wide)));
    EXPECT_EQ(bar->Pane(5)->width(), static_cast<int>(std::ceil(115 * wide)));
}

// A screen of 640 units is a 1280-pixel screen at scale factor 2.
TEST_F(FrameTest, TheWindowNeedsNoMoreThanTheWidthOfTheScreenItStartsOn) {
    const int widths[] = {100, 100, 100, 75, 100, 115};
    struct Screen {
        int width;
        bool textsFit; // wide enough for every text in a smaller type
    };
    for (const Screen s : {Screen{640, true}, Screen{560, false}, Screen{300, false}}) {
        SCOPED_TRACE(s.width);
        const ScreenOfWidth screen(s.width);
        Stop();
        Start();
        auto* bar = dynamic_cast<CStatusBar*>(Frame()->GetDescendantWindow(STATUS_BAR_ID));
        ASSERT_NE(bar, nullptr);
        Frame()->showNormal();
        Frame()->resize(s.width, 400);
        Settle();
        EXPECT_LE(Frame()->minimumSizeHint().width(), s.width);
        EXPECT_LE(Frame()->minimumWidth(), s.width);
        EXPECT_LE(Frame()->width(), s.width);
        EXPECT_LT(bar->Pane(1)->font().pointSizeF(), bar->font().pointSizeF())
            << "the panes' type is smaller";
        if (!s.textsFit)
            continue;
        const double scale = bar->PaneScale();
        for (int i = 1; i < 6; ++i)
            EXPECT_EQ(bar->Pane(i)->width(), static_cast<int>(std::ceil(widths[i] * scale))) << i;
        const auto widest = WidestStatusPaneTexts();
        for (int i = 0; i < 6; ++i)
            for (const std::string& text : widest[static_cast<std::size_t>(i)]) {
                bar->SetPaneText(i, QString::fromStdString(text));
                EXPECT_LE(bar->Pane(i)->sizeHint().width(), bar->Pane(i)->width()) << text;
            }
    }
    // On a screen wide enough, nothing changes.
    Stop();
    Start();
    auto* bar = dynamic_cast<CStatusBar*>(Frame()->GetDescendantWindow(STATUS_BAR_ID));
    EXPECT_EQ(bar->Pane(1)->font(), bar->font());
}

TEST_F(FrameTest, MenuPromptsNeverReachTheStatusBar) {
    auto* bar = dynamic_cast<CStatusBar*>(Frame()->GetDescendantWindow(STATUS_BAR_ID));
    ASSERT_NE(bar, nullptr);
    for (unsigned id : {ID_FILE_NEW, unsigned{ID_PREF_GRID}, ID_APP_ABOUT})
        for (QAction* a : Frame()->MenuActions(id)) {
            EXPECT_TRUE(a->statusTip().isEmpty());
            a->hover();
        }
    Settle();
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(bar->GetPaneText(i).isEmpty());
}

TEST_F(FrameTest, SwitchesStartOnAndToggleWithTheirCheckMarks) {
    struct Switch {
        unsigned id;
        std::int16_t* value;
    };
    const Switch switches[] = {{ID_PREF_GRID, &g_showGrid},
                               {ID_PREF_LABELS_CITIES, &g_showLabelsAndCities},
                               {ID_PREF_DRAW_PATH, &g_drawPath}};
    auto* bar = qobject_cast<QToolBar*>(Frame()->GetDescendantWindow(AFX_IDW_TOOLBAR));
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.id);
        ASSERT_EQ(*s.value, 1);
        EXPECT_TRUE(MenuChecked(s.id));
        QAction* button = nullptr;
        for (QAction* a : bar->actions())
            if (a->data().toUInt() == s.id)
                button = a;
        ASSERT_NE(button, nullptr);
        Frame()->UpdateToolbarButtons();
        EXPECT_TRUE(button->isChecked()) << "a pressed button";

        const int paints = View()->PaintCount();
        EXPECT_TRUE(Command(s.id));
        EXPECT_EQ(*s.value, 0);
        EXPECT_FALSE(MenuChecked(s.id));
        EXPECT_FALSE(button->isChecked());
        EXPECT_EQ(View()->PaintCount(), paints + 1) << "each choice repaints the map";

        button->trigger(); // the toolbar button does the same
        Settle();
        EXPECT_EQ(*s.value, 1);
        EXPECT_TRUE(button->isChecked());

        *s.value = 7; // any value but 1 counts as off and turns on
        EXPECT_FALSE(MenuChecked(s.id));
        Command(s.id);
        EXPECT_EQ(*s.value, 1);
    }
}

TEST_F(FrameTest, StatusBarHidesAndShowsAgainWithItsPanes) {
    Frame()->showNormal();
    Frame()->resize(800, 600);
    Frame()->show();
    Settle();
    QWidget* bar = Frame()->GetDescendantWindow(STATUS_BAR_ID);
    ASSERT_NE(bar, nullptr);
    const int viewHeight = View()->height();
    EXPECT_TRUE(MenuChecked(ID_VIEW_STATUS_BAR));

    Command(ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(MenuChecked(ID_VIEW_STATUS_BAR));
    EXPECT_GT(View()->height(), viewHeight) << "the view takes the room";

    Command(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(MenuChecked(ID_VIEW_STATUS_BAR));
    EXPECT_EQ(View()->height(), viewHeight);
    EXPECT_EQ(Frame()->StatusBar().GetCount(), 6);
}

TEST_F(FrameTest, ToolbarHidesAndShowsThroughTheViewMenu) {
    QWidget* bar = Frame()->GetDescendantWindow(AFX_IDW_TOOLBAR);
    Command(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(bar->isVisibleTo(Frame()));
    EXPECT_FALSE(MenuChecked(ID_VIEW_TOOLBAR));
    Command(ID_VIEW_TOOLBAR);
    EXPECT_TRUE(bar->isVisibleTo(Frame()));
}

TEST_F(FrameTest, AboutBoxShowsTheProgramAndChangesNothing) {
    QStringList texts;
    QWidget* owner = nullptr;
    QPushButton* ok = nullptr;
    m_modal = [&](QDialog& d) {
        owner = d.parentWidget();
        for (QLabel* l : d.findChildren<QLabel*>())
            texts << l->text();
        ok = qobject_cast<QPushButton*>(FindDescendantById(&d, 1));
        EXPECT_NE(ok, nullptr);
        if (ok) {
            EXPECT_EQ(ok->text(), "OK");
            EXPECT_TRUE(ok->isDefault());
        }
        EXPECT_TRUE(d.findChildren<QLabel*>().front()->pixmap().size() == QSize(32, 32));
        return static_cast<int>(QDialog::Accepted);
    };
    Doc()->SetModifiedFlag(true);
    EXPECT_TRUE(Command(ID_APP_ABOUT));
    ASSERT_EQ(m_modalTitles.size(), 1u);
    EXPECT_EQ(m_modalTitles[0], "About Galeplot");
    EXPECT_EQ(owner, Frame()) << "the main window owns the box";
    EXPECT_TRUE(texts.contains("Galeplot"));
    EXPECT_TRUE(texts.contains("Storm Tracking Application"));
    EXPECT_TRUE(texts.contains("Version 1.0"));
    const CAboutDlg about;
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(texts.contains(about.m_lines[i])) << i;
    EXPECT_TRUE(about.m_lines[4].isEmpty());
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - UNTITLED");
}

TEST_F(FrameTest, AboutBoxClosesWithEscape) {
    CAboutDlg about;
    about.show();
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Rejected);
}

TEST_F(FrameTest, PrintSetupRunsItsDialog) {
    EXPECT_TRUE(Command(ID_FILE_PRINT_SETUP));
    EXPECT_EQ(m_modalTitles.size(), 1u);
}

namespace {
std::vector<QString> g_warnings;
}

TEST_F(FrameTest, PrintSetupLogsNothing) {
    g_warnings.clear();
    const QtMessageHandler old =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            g_warnings.push_back(text);
        });
    EXPECT_TRUE(Command(ID_FILE_PRINT_SETUP));
    qWarning("after");
    qInstallMessageHandler(old);
    EXPECT_EQ(g_warnings, std::vector<QString>{"after"}) << "only what was logged after it";
}

TEST_F(FrameTest, ModalDialogsCarryDialogDecorationsOnly) {
    std::vector<Qt::WindowFlags> flags;
    m_modal = [&](QDialog& d) {
        flags.push_back(d.windowFlags());
        return static_cast<int>(QDialog::Rejected);
    };
    for (unsigned id : {ID_FILE_PRINT_SETUP, ID_FILE_PRINT_PREVIEW, unsigned{ID_INFO_STORM},
                        unsigned{ID_INFO_CITY}, unsigned{ID_INFO_CHECKLIST}, ID_APP_ABOUT})
        EXPECT_TRUE(Command(id)) << id;
    ASSERT_EQ(flags.size(), 6u);
    for (const Qt::WindowFlags f : flags) {
        EXPECT_TRUE(f.testFlag(Qt::CustomizeWindowHint)) << f;
        EXPECT_TRUE(f.testFlag(Qt::WindowCloseButtonHint)) << f;
        EXPECT_FALSE(f.testFlag(Qt::WindowMinimizeButtonHint)) << f;
        EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint)) << f;
    }
}

TEST_F(FrameTest, PrintPreviewClosesWithItsOwnButton) {
    bool closed = false;
    m_modal = [&](QDialog& d) {
        QAction* close = nullptr;
        for (QToolBar* tools : d.findChildren<QToolBar*>())
            for (QAction* a : tools->actions())
                if (a->text() == "Close")
                    close = a;
        EXPECT_NE(close, nullptr);
        if (close) {
            d.show();
            close->trigger();
            closed = !d.isVisible() && d.result() == QDialog::Rejected;
        }
        return d.result();
    };
    EXPECT_TRUE(Command(ID_FILE_PRINT_PREVIEW));
    EXPECT_EQ(m_modalTitles, std::vector<QString>{"Print Preview"});
    EXPECT_TRUE(closed);
}

TEST_F(FrameTest, ExitAsksToSaveAModifiedStorm) {
    Frame()->show();
    Doc()->SetModifiedFlag(true);
    m_answers = {IDCANCEL};
    Command(ID_APP_EXIT);
    EXPECT_TRUE(Frame()->isVisible()) << "Cancel keeps the program running";
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Save Changes to UNTITLED?");
    m_answers = {IDNO};
    Command(ID_APP_EXIT);
    EXPECT_FALSE(Frame()->isVisible());
}
