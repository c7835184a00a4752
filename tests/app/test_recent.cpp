#include "platform/cdc.h"
#include "platform/document.h"
#include "platform/view.h"
#include "res/resource.h"
#include "tests/support/appfixture.h"
#include "view/paintflags.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <gmock/gmock.h>
#include <string>
#include <vector>

using RecentTest = AppTest;

TEST_F(RecentTest, TheRecentFilesOutliveTheRunWithTheirExactProfileText) {
    WriteStorm(TempPath("a.glw"), 1);
    m_paths = {TempPath("a.glw")};
    Command(ID_FILE_OPEN);
    Doc()->SetModifiedFlag(true);
    m_paths = {TempPath("b.glw")};
    Command(ID_FILE_SAVE_AS);
    m_app->m_nNumPreviewPages = 2;
    Stop();

    const QString a = QFileInfo(TempPath("a.glw")).absoluteFilePath();
    const QString b = QFileInfo(TempPath("b.glw")).absoluteFilePath();
    EXPECT_EQ(ProfileText(), ("[Recent File List]\nFile1=" + b + "\nFile2=" + a +
                              "\n\n[Settings]\nPreviewPages=2\n")
                                 .toUtf8());

    Start();
    EXPECT_EQ(m_app->m_nNumPreviewPages, 2);
    ASSERT_TRUE(MenuEnabled(ID_FILE_MRU_FILE1));
    const auto first = Frame()->MenuActions(ID_FILE_MRU_FILE1);
    const auto second = Frame()->MenuActions(ID_FILE_MRU_FILE2);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0]->text(), "&1 " + b);
    EXPECT_EQ(second[0]->text(), "&2 " + a);
    EXPECT_TRUE(second[0]->isVisible());
    EXPECT_FALSE(Frame()->MenuActions(ID_FILE_MRU_FILE3)[0]->isVisible());

    second[0]->trigger();
    Settle();
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - a.glw");
    Frame()->UpdateMenu(qobject_cast<QMenu*>(first[0]->parent()));
    EXPECT_EQ(first[0]->text(), "&1 " + a) << "the opened file moves to the top";
}

TEST_F(RecentTest, AFileThatIsGoneLeavesTheList) {
    WriteStorm(TempPath("gone.glw"), 1);
    m_paths = {TempPath("gone.glw")};
    Command(ID_FILE_OPEN);
    QFile::remove(TempPath("gone.glw"));
    Command(ID_FILE_NEW);
    EXPECT_TRUE(Command(ID_FILE_MRU_FILE1));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text,
              "Failed to open document.\n" + TempPath("gone.glw") + ": No such file or directory");
    EXPECT_FALSE(MenuEnabled(ID_FILE_MRU_FILE1));
    EXPECT_EQ(Frame()->MenuActions(ID_FILE_MRU_FILE1)[0]->text(), "Recent File");
}

TEST_F(RecentTest, NothingOpenedWritesNoRecentSection) {
    Stop();
    EXPECT_FALSE(ProfileText().contains("Recent File List"));
    Start();
}

// A name can hold characters that turn the text around it: "andrew" RLO
// "wlg.exe" would show as "andrewexe.glw". The caption, the menu and the
// messages show them as code points; the file itself is opened by its name.
TEST_F(RecentTest, NamesThatSteerTheTextShowTheirCodePoints) {
    const QString name = QString::fromUtf8("andrew\u202Ewlg.exe\u2067x\x1b");
    const QString shown = "andrew<U+202E>wlg.exe<U+2067>x<U+001B>";
    WriteStorm(TempPath(name), 1);
    m_paths = {TempPath(name)};
    Command(ID_FILE_OPEN);
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - " + shown);
    const QString full = QFileInfo(TempPath(name)).absoluteFilePath();
    QAction* first = Frame()->MenuActions(ID_FILE_MRU_FILE1)[0];
    Frame()->UpdateMenu(qobject_cast<QMenu*>(first->parent()));
    EXPECT_EQ(first->text(), "&1 " + QFileInfo(full).path() + "/" + shown);

    Command(ID_FILE_NEW);
    EXPECT_TRUE(Command(ID_FILE_MRU_FILE1));
    EXPECT_EQ(Frame()->windowTitle(), "Galeplot - " + shown) << "the real name still opens";
    QFile::remove(TempPath(name));
    Command(ID_FILE_NEW);
    EXPECT_TRUE(Command(ID_FILE_MRU_FILE1));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Failed to open document.\n" + QFileInfo(full).path() + "/" + shown +
                                   ": No such file or directory");
}

namespace {

// A printer's device context that keeps the texts drawn on the page.
class PageTexts : public CDC {
public:
    explicit PageTexts(QPainter* painter) : CDC(painter, true) {}
    bool TextOut(int x, int y, std::string_view text) override {
        texts.emplace_back(text);
        return CDC::TextOut(x, y, text);
    }
    std::vector<std::string> texts;
};

} // namespace

// The printed page and its preview name the storm under the map as the caption does.
TEST_F(RecentTest, ThePrintedPanelShowsASteeringNameAsTheCaptionDoes) {
    const QString name = QString::fromUtf8("storm\u202Egpj.glw");
    WriteStorm(TempPath(name), 1);
    m_paths = {TempPath(name)};
    Command(ID_FILE_OPEN);
    ASSERT_EQ(Frame()->windowTitle(), "Galeplot - storm<U+202E>gpj.glw");
    QImage page(900, 1100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    PageTexts dc(&painter);
    View()->OnPrepareDC(&dc);
    View()->OnDraw(&dc);
    painter.end();
    g_printing = 0;
    EXPECT_THAT(dc.texts, ::testing::Contains("Storm Name : storm<U+202E>gpj.glw"));
}
