// Every writer of the program's files (storm file, city file, check list) either
// replaces the file whole or leaves the old one byte for byte, says why, and
// leaves no temporary file behind, whatever stops the write.
#include "model/checklist.h"
#include "model/citytable.h"
#include "model/stormfile.h"
#include "model/stormutil.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Writer = std::function<int(const std::string& path, std::string* error)>;

struct WriterCase {
    const char* name;
    Writer write; // writes content of a few hundred bytes
};

// A track of a few records, so that the file is larger than the size limit below.
int WriteSomeStorm(const std::string& path, std::string* error) {
    CStormUtil util;
    CoordInfo* track = nullptr;
    for (int i = 0; i < 4; ++i) {
        CoordInfo* r = util.AppendRecord(&track);
        r->latitude = 25 + i;
        r->longitude = 80;
        SetText(r->dateText, "08/24/92");
        SetText(r->timeText, "11:30");
    }
    const int result = WriteStormFile(path, track, error);
    util.FreeList(&track);
    return result;
}

int WriteSomeCities(const std::string& path, std::string* error) {
    ResetCityTable();
    ReadCityText("[citys]\r\n"
                 "Miami                    80.19     25.77     1         1         \r\n"
                 "New Orleans              90.07     29.95     1         1         \r\n"
                 "[end citys]\r\n");
    return WriteCityFile(path, error);
}

int WriteSomeCheckList(const std::string& path, std::string* error) {
    CheckListState state{};
    state[3] = 1;
    return SaveCheckList(path, state, error);
}

const WriterCase kWriters[] = {
    {"StormFile", &WriteSomeStorm},
    {"CityFile", &WriteSomeCities},
    {"CheckList", &WriteSomeCheckList},
};

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class NoLostFiles : public ::testing::TestWithParam<WriterCase> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "galeplot-nolost-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    // The folder holds exactly these names: no temporary was left behind.
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    void PutOld(const fs::path& path) {
        std::ofstream(path, std::ios::binary) << "the previous file\r\n";
    }

    fs::path m_root;
};

// A full disk, simulated by a file-size limit: the write of the temporary file
// fails part-way through the same code path a full disk would stop.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

TEST_P(NoLostFiles, WritesTheWholeFileWhenNothingStopsIt) {
    const fs::path path = m_root / "target";
    PutOld(path);
    std::string error;
    ASSERT_EQ(GetParam().write(path.string(), &error), 0) << error;
    EXPECT_NE(Bytes(path), "the previous file\r\n");
    EXPECT_EQ(Names(m_root), std::vector<std::string>{"target"});
}

TEST_P(NoLostFiles, AFullDiskLeavesThePreviousFile) {
    const fs::path path = m_root / "target";
    PutOld(path);
    const std::string old = Bytes(path);
    std::string error;
    int result = 0;
    {
        FileSizeLimit limit(32);
        result = GetParam().write(path.string(), &error);
    }
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Bytes(path), old);
    EXPECT_EQ(Names(m_root), std::vector<std::string>{"target"});
}

TEST_P(NoLostFiles, AVanishedFolderFailsAndSaysSo) {
    const fs::path folder = m_root / "gone";
    fs::create_directory(folder);
    fs::remove(folder);
    std::string error;
    EXPECT_EQ(GetParam().write((folder / "target").string(), &error), -1);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(Names(m_root).empty());
}

TEST_P(NoLostFiles, AFolderInTheWayIsLeftAsItWas) {
    const fs::path path = m_root / "target";
    fs::create_directory(path);
    PutOld(path / "inside");
    std::string error;
    EXPECT_EQ(GetParam().write(path.string(), &error), -1);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Bytes(path / "inside"), "the previous file\r\n");
    EXPECT_EQ(Names(m_root), std::vector<std::string>{"target"});
}

INSTANTIATE_TEST_SUITE_P(Writers, NoLostFiles, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
