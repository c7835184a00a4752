#include "app/commandline.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct InfoCase {
    const char* name;
    const char* option;
    const char* start; // the output begins so
};

class InformationOption : public ::testing::TestWithParam<InfoCase> {};

} // namespace

// Answered before Qt starts: no display, no platform plugin, status 0.
TEST_P(InformationOption, IsAnsweredWithoutADisplay) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    program.setProcessEnvironment(env);
    program.start(GALEPLOT_WINDOW_BIN, {GetParam().option});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    EXPECT_TRUE(out.startsWith(GetParam().start)) << out.toStdString();
    EXPECT_EQ(program.readAllStandardError(), QByteArray());
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, InformationOption,
    ::testing::Values(InfoCase{"help", "--help", "Usage: galeplot [--help | --version]\n"},
                      InfoCase{"version", "--version", "galeplot " GALEPLOT_VERSION "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, AnyOtherArgumentIsLeftAlone) {
    const char* argv[] = {"galeplot", "storm.glw", "-qwindowtitle", "Foo", "-reverse", "-h"};
    EXPECT_FALSE(AnswerInformationOptions(6, argv, stdout).has_value());
    EXPECT_FALSE(AnswerInformationOptions(1, argv, stdout).has_value());
}
