#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef GALEPLOT_GEN_TOOLBAR
TEST(ToolbarPicture, TheCommittedStripIsWhatTheGeneratorDraws) {
    QTemporaryDir dir;
    const QString out = dir.filePath("toolbar.png");
    QProcess generator;
    generator.start(GALEPLOT_GEN_TOOLBAR, {out});
    ASSERT_TRUE(generator.waitForFinished(30000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
    const QImage drawn = QImage(out).convertToFormat(QImage::Format_ARGB32);
    const QImage committed = QImage(GALEPLOT_TOOLBAR_PNG).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(drawn.size(), QSize(607, 15));
    EXPECT_EQ(drawn, committed) << "rerun gen_toolbar and commit res/pictures/toolbar.png";
}

TEST(ToolbarPicture, TheGeneratorWantsItsOutputPath) {
    QProcess generator;
    generator.start(GALEPLOT_GEN_TOOLBAR, {});
    ASSERT_TRUE(generator.waitForFinished(30000));
    EXPECT_EQ(generator.exitCode(), 2);
}
#endif
