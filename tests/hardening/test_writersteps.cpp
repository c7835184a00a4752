// The steps of an atomic write: a new name is made at once, an old file is
// replaced through a short temporary name that a later writer removes when
// its writer died, several files are written all or none, and any name the
// file system takes can be written.
#include "io/atomicfile.h"
#include "specialfiles.h"
#include "writefault.h"

#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class WriterSteps : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path().toStdString();
    }
    void TearDown() override { g_beforeRenameOverTarget = nullptr; }
    std::string Path(const std::string& name) const { return m_folder + "/" + name; }
    // The temporary names of the writers' scheme in the folder.
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> found;
        for (const std::string& name : FolderNames(m_folder))
            if (name.rfind(".galeplot-", 0) == 0)
                found.push_back(name);
        return found;
    }

    QTemporaryDir m_dir;
    std::string m_folder;
};

TEST_F(WriterSteps, AWriterKilledBeforeItsRenameLeavesATemporaryThatTheNextWriterRemoves) {
    WriteBytes(Path("track.csv"), "old");
    const int signal = CrashWhileWriting(
        [&] {
            g_beforeRenameOverTarget = [](const std::string&, const std::string&) {
                std::raise(SIGKILL);
            };
            WriteFileAtomically(Path("track.csv"), "new");
        },
        RLIM_INFINITY);
    ASSERT_EQ(signal, SIGKILL);
    EXPECT_EQ(ReadBytes(Path("track.csv")), "old");
    const std::vector<std::string> left = Temporaries();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(ReadBytes(Path(left[0])), "new");

    // Names of the scheme whose process lives, and names of other schemes, stay.
    WriteBytes(Path(".galeplot-1-0.tmp"), "init's");
    WriteBytes(Path(".galeplot-notes.tmp"), "mine");
    WriteBytes(Path(".track.csv.tmp26577-0"), "older scheme");
    ASSERT_EQ(WriteFileAtomically(Path("other.csv"), "other"), 0);
    EXPECT_EQ(FolderNames(m_folder),
              (std::vector<std::string>{".galeplot-1-0.tmp", ".galeplot-notes.tmp",
                                        ".track.csv.tmp26577-0", "other.csv", "track.csv"}));
}

TEST_F(WriterSteps, ANewFileIsNamedAtOnceUnderItsOwnName) {
    const int probe = ::open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe < 0)
        GTEST_SKIP() << "this file system makes no unnamed files: new ones are renamed into place";
    ::close(probe);
    FolderWatch watch(m_folder);
    bool renamed = false;
    static bool* seen = nullptr;
    seen = &renamed;
    g_beforeRenameOverTarget = [](const std::string&, const std::string&) { *seen = true; };
    ASSERT_EQ(WriteFileAtomically(Path("new.csv"), "bytes"), 0);
    EXPECT_EQ(ReadBytes(Path("new.csv")), "bytes");
    const NameEvents events = watch.Collect("new.csv");
    EXPECT_TRUE(events.created);
    EXPECT_FALSE(events.renamedInto);
    EXPECT_FALSE(renamed);
    EXPECT_EQ(FolderNames(m_folder), std::vector<std::string>{"new.csv"});
}

// Names up to the file system's limit are written, new and over an old file.
TEST_F(WriterSteps, AnyNameTheFileSystemTakesIsWritten) {
    struct NameCase {
        std::size_t length;
        bool old; // a file stands there already
        int result;
    };
    const NameCase cases[] = {{244, false, 0}, {255, false, 0}, {255, true, 0}, {256, false, -1}};
    for (const NameCase& c : cases) {
        const std::string path = Path(std::string(c.length, 'n'));
        if (c.old)
            WriteBytes(path, "old");
        std::string error;
        EXPECT_EQ(WriteFileAtomically(path, "new", &error), c.result) << c.length << ": " << error;
        if (c.result == 0) {
            EXPECT_EQ(ReadBytes(path), "new") << c.length;
        } else {
            EXPECT_NE(error.find("File name too long"), std::string::npos) << error;
        }
        std::error_code ec;
        fs::remove(path, ec);
        EXPECT_EQ(FolderNames(m_folder), std::vector<std::string>{}) << c.length;
    }
}

// What a second file meets when its turn to be named comes.
struct SecondFileCase {
    const char* name;
    bool firstOld;  // the first file stands there before
    bool secondOld; // the second file stands there before
    int result;
};

class TwoFiles : public WriterSteps, public ::testing::WithParamInterface<SecondFileCase> {};

TEST_P(TwoFiles, AreBothWrittenOrNeither) {
    const SecondFileCase& c = GetParam();
    if (c.firstOld)
        WriteBytes(Path("map.png"), "old picture");
    if (c.secondOld)
        WriteBytes(Path("map.pgw"), "old world");
    if (c.result != 0) {
        // Something takes the second name just before it is named: a folder with a file in it.
        g_beforeRenameOverTarget = [](const std::string&, const std::string& target) {
            if (target.size() >= 4 && target.substr(target.size() - 4) == ".pgw") {
                fs::remove(target);
                fs::create_directory(target);
                WriteBytes(target + "/inside", "x");
            }
        };
    }
    std::string error;
    EXPECT_EQ(WriteFilesAtomically(
                  {{Path("map.png"), "new picture"}, {Path("map.pgw"), "new world"}}, &error),
              c.result)
        << error;
    if (c.result == 0) {
        EXPECT_EQ(ReadBytes(Path("map.png")), "new picture");
        EXPECT_EQ(ReadBytes(Path("map.pgw")), "new world");
    } else {
        EXPECT_EQ(error.rfind(Path("map.pgw") + ": ", 0), 0u) << error;
        EXPECT_EQ(fs::exists(Path("map.png")), c.firstOld);
        if (c.firstOld) {
            EXPECT_EQ(ReadBytes(Path("map.png")), "old picture");
        }
    }
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoFiles,
                         ::testing::Values(SecondFileCase{"BothNew", false, false, 0},
                                           SecondFileCase{"BothOld", true, true, 0},
                                           SecondFileCase{"SecondFailsOverOld", true, true, -1},
                                           SecondFileCase{"SecondFailsFirstNew", false, true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
