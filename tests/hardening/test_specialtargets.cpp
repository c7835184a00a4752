// Writers and readers meeting what is not a regular file: a device or FIFO is
// written in place and never replaced (galeplot-tool's outputs), the window's
// own files refuse it at once, a symbolic link is written through, and no
// reader of the window waits on a FIFO or reads a device that never ends.
#include "io/atomicfile.h"
#include "model/advisory.h"
#include "model/checklist.h"
#include "model/citytable.h"
#include "model/coordinfo.h"
#include "model/stormfile.h"
#include "specialfiles.h"
#include "workingfolder.h"
#include "writefault.h"

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

constexpr const char* kBytes = "the new bytes\n";

// What stands at the output path before a write.
struct Target {
    const char* name;
    // Makes the target at path (in folder); false: this machine cannot.
    std::function<bool(const std::string& folder, const std::string& path)> make;
    bool fifo;               // a FIFO: something must read the other end
    int result;              // of the write in place
    const char* errorPart;   // in the message on failure
    const char* kindAfter;   // what stands at the path afterwards
    const char* targetAfter; // what the bytes reached: the path, or the link's target
};

class WriteInPlace : public ::testing::TestWithParam<Target> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path().toStdString();
        m_path = m_folder + "/out";
        if (!GetParam().make(m_folder, m_path))
            GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
    }
    QTemporaryDir m_dir;
    std::string m_folder;
    std::string m_path;
};

TEST_P(WriteInPlace, TheToolsWriterWritesIntoWhatIsThereAndReportsItsErrors) {
    const Target& t = GetParam();
    std::unique_ptr<FifoReader> reader;
    if (t.fifo)
        reader = std::make_unique<FifoReader>(m_path);
    MustNotWait guard; // a FIFO that no process reads is an error, not a wait
    std::string error;
    EXPECT_EQ(WriteFileAtomically(m_path, kBytes, &error), t.result) << error;
    if (t.result != 0) {
        EXPECT_NE(error.find(t.errorPart), std::string::npos) << error;
    }
    if (reader) {
        EXPECT_EQ(reader->Collect(), kBytes);
    }
    EXPECT_EQ(KindAt(m_path), t.kindAfter);
    const std::string reached = m_folder + "/" + t.targetAfter;
    if (KindAt(reached) == "file") {
        EXPECT_EQ(ReadBytes(reached), kBytes);
    }
    // Nothing is left beside it.
    const auto names = FolderNames(m_folder);
    for (const std::string& name : names) {
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
}

TEST_P(WriteInPlace, TheWindowsOwnFilesRefuseAnythingButARegularFileAtOnce) {
    const Target& t = GetParam();
    if (std::string(t.kindAfter) == "link")
        GTEST_SKIP() << "a link to a regular file is written through";
    const std::string before = KindAt(m_path);
    MustNotWait guard; // a FIFO with no reader must not hold the window
    std::string error;
    EXPECT_EQ(WriteFileAtomically(m_path, kBytes, &error, OutputKind::regularFile), -1);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(KindAt(m_path), before);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, WriteInPlace,
    ::testing::Values(
        Target{"Fifo", [](auto&, auto& p) { return MakeFifo(p); }, true, 0, "", "fifo", "out"},
        Target{"FifoWithoutAReader", [](auto&, auto& p) { return MakeFifo(p); }, false, -1,
               "out: no process is reading FIFO", "fifo", "out"},
        Target{"NullDevice", [](auto&, auto& p) { return MakeDevice(p, 3); }, false, 0, "", "char",
               "out"},
        Target{"FullDevice", [](auto&, auto& p) { return MakeDevice(p, 7); }, false, -1,
               "No space left on device", "char", "out"},
        Target{"Directory", [](auto&, auto& p) { return ::mkdir(p.c_str(), 0777) == 0; }, false, -1,
               "Is a directory", "dir", "out"},
        Target{"LinkToAFile",
               [](const std::string& f, const std::string& p) {
                   WriteBytes(f + "/real", "old");
                   return ::symlink("real", p.c_str()) == 0;
               },
               false, 0, "", "link", "real"},
        Target{"LinkToNothing",
               [](const std::string&, const std::string& p) {
                   return ::symlink("later", p.c_str()) == 0;
               },
               false, 0, "", "link", "later"},
        Target{"LinkToAFifo",
               [](const std::string& f, const std::string& p) {
                   return MakeFifo(f + "/pipe") && ::symlink("pipe", p.c_str()) == 0;
               },
               true, 0, "", "link", "pipe"}),
    [](const auto& info) { return std::string(info.param.name); });

// The window's readers of its own files, each at a name in the working folder.
struct WindowReader {
    const char* name;
    const char* file;
    std::function<int()> read; // 0 when read
};

struct Input {
    const char* name;
    std::function<bool(const std::string& path)> make;
};

class WindowReads : public ::testing::TestWithParam<std::tuple<WindowReader, Input>> {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    CWorkingFolder m_dir;
};

TEST_P(WindowReads, RefuseWhatIsNotARegularFileAtOnce) {
    const auto& [reader, input] = GetParam();
    const std::string path = m_dir.path().toStdString() + "/" + reader.file;
    if (!input.make(path))
        GTEST_SKIP() << "cannot make a " << input.name << " here";
    MustNotWait guard;
    EXPECT_EQ(reader.read(), -1);
    EXPECT_EQ(g_cityCount, 0);
    EXPECT_EQ(g_currentRecord, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    OwnFiles, WindowReads,
    ::testing::
        Combine(::testing::Values(
                    WindowReader{"CityFile", "citys.cty", [] { return ReadCityFile(); }},
                    WindowReader{"CheckList", "check.lst",
                                 [] {
                                     CheckListState state{};
                                     return LoadCheckList(state);
                                 }},
                    WindowReader{"Advisory", "import.glw", [] { return ImportAdvisories(); }}),
                ::testing::Values(
                    Input{"Fifo", MakeFifo},
                    Input{"ZeroDevice", [](const std::string& p) { return MakeDevice(p, 5); }},
                    Input{"Directory",
                          [](const std::string& p) { return ::mkdir(p.c_str(), 0777) == 0; }},
                    Input{
                        "LinkToAFifo",
                        [](const std::string& p) {
                            return MakeFifo(p + ".fifo") &&
                                   ::symlink((p + ".fifo").c_str(), p.c_str()) == 0;
                        }})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

} // namespace
