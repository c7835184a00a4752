#include "model/atomicfile.h"
#include "tests/model/testsupport.h"

#include <gtest/gtest.h>

namespace {

TEST(FileBytes, ReadsRegularEmptyAndSpecialFiles) {
    TempDir dir;
    WriteFileBytes(dir.Path("a"), std::string("ab\0c", 4));
    WriteFileBytes(dir.Path("empty"), "");
    FileBytes a, empty, proc, missing;
    ASSERT_EQ(a.Open(dir.Path("a")), 0);
    EXPECT_EQ(a.View(), std::string_view("ab\0c", 4));
    ASSERT_EQ(empty.Open(dir.Path("empty")), 0);
    EXPECT_EQ(empty.View(), "");
    // Files under /proc claim a size of 0 but have content.
    ASSERT_EQ(proc.Open("/proc/self/status"), 0);
    EXPECT_NE(proc.View().find("VmRSS"), std::string_view::npos);
    std::string error;
    EXPECT_EQ(missing.Open(dir.Path("missing"), &error), -1);
    EXPECT_NE(error.find("missing"), std::string::npos);
}

TEST(ReadWholeFile, StopsAtItsLimit) {
    std::string out;
    std::string error;
    EXPECT_EQ(ReadWholeFile("/dev/zero", out, &error, 1 << 20), -1);
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    TempDir dir;
    WriteFileBytes(dir.Path("f"), std::string(100, 'x'));
    EXPECT_EQ(ReadWholeFile(dir.Path("f"), out, &error, 99), -1);
    EXPECT_EQ(ReadWholeFile(dir.Path("f"), out, &error, 100), 0);
    EXPECT_EQ(out.size(), 100u);
}

TEST(WriteFileAtomically, ReplacesWholeFilesOnly) {
    TempDir dir;
    const std::string path = dir.Path("f.txt");
    ASSERT_EQ(WriteFileAtomically(path, "first"), 0);
    ASSERT_EQ(WriteFileAtomically(path, "second, longer"), 0);
    EXPECT_EQ(ReadFileBytes(path), "second, longer");
    ASSERT_EQ(WriteFileAtomically(path, ""), 0);
    EXPECT_EQ(ReadFileBytes(path), "");
    std::string error;
    EXPECT_EQ(WriteFileAtomically(dir.Root().string() + "/", "x", &error), -1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Root()), {}), 1);
}

} // namespace
