#include "io/atomicfile.h"
#include "io/filestamp.h"
#include "io/inputfile.h"
#include "io/textlines.h"
#include "model/stormfile.h"
#include "model/textconv.h"
#include "tests/model/testsupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(ReadInputFile, ReadsRegularEmptyAndSpecialFiles) {
    TempDir dir;
    WriteFileBytes(dir.Path("a"), std::string("ab\0c", 4));
    WriteFileBytes(dir.Path("empty"), "");
    std::string a, empty, proc, missing;
    ASSERT_EQ(ReadInputFile(dir.Path("a"), InputKind::regularFile, a), 0);
    EXPECT_EQ(a, std::string_view("ab\0c", 4));
    ASSERT_EQ(ReadInputFile(dir.Path("empty"), InputKind::regularFile, empty), 0);
    EXPECT_EQ(empty, "");
    // Files under /proc claim a size of 0 but have content.
    ASSERT_EQ(ReadInputFile("/proc/self/status", InputKind::regularFile, proc), 0);
    EXPECT_NE(proc.find("VmRSS"), std::string_view::npos);
    std::string error;
    EXPECT_EQ(ReadInputFile(dir.Path("missing"), InputKind::regularFile, missing, &error), -1);
    EXPECT_NE(error.find("missing"), std::string::npos);
}

TEST(ReadInputFile, StopsAtItsLimit) {
    std::string out;
    std::string error;
    EXPECT_EQ(ReadInputFile("/dev/zero", InputKind::fileOrStream, out, &error, 1 << 20), -1);
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    TempDir dir;
    WriteFileBytes(dir.Path("f"), std::string(100, 'x'));
    EXPECT_EQ(ReadInputFile(dir.Path("f"), InputKind::regularFile, out, &error, 99), -1);
    EXPECT_EQ(ReadInputFile(dir.Path("f"), InputKind::regularFile, out, &error, 100), 0);
    EXPECT_EQ(out.size(), 100u);
    // Past the head, too.
    WriteFileBytes(dir.Path("g"), std::string(kHeadBytes * 3, 'x'));
    EXPECT_EQ(ReadInputFile(dir.Path("g"), InputKind::regularFile, out, &error, kHeadBytes * 2),
              -1);
    EXPECT_EQ(ReadInputFile(dir.Path("g"), InputKind::regularFile, out, &error, kHeadBytes * 3), 0);
    EXPECT_EQ(out.size(), kHeadBytes * 3);
}

TEST(ReadInputFile, ReadsAStormFileOnlyAsFarAsItsCountGoes) {
    TempDir dir;
    // One empty record, then a megabyte the count does not cover.
    std::string bytes = WriteStormBytes(nullptr);
    bytes[4] = 1;
    bytes += std::string(54, '\0') + std::string(1 << 20, 'x');
    WriteFileBytes(dir.Path("s.glw"), bytes);
    std::string out;
    ASSERT_EQ(ReadInputFile(dir.Path("s.glw"), InputKind::regularFile, StormFileBound, out), 0);
    EXPECT_LE(out.size(), 8u + 52 + 2 * (3 + 65535));
    EXPECT_EQ(ReadStormBytes(out).status, StormReadStatus::ok);
    // A count the file cannot hold: only the head is read.
    bytes[4] = 0;
    bytes[7] = 0x10;
    WriteFileBytes(dir.Path("t.glw"), bytes);
    ASSERT_EQ(ReadInputFile(dir.Path("t.glw"), InputKind::regularFile, StormFileBound, out), 0);
    EXPECT_EQ(out.size(), kHeadBytes);
    EXPECT_EQ(ReadStormBytes(out).status, StormReadStatus::unexpectedEnd);
    // No signature: the header is all a storm reader looks at.
    WriteFileBytes(dir.Path("u.txt"), std::string(100000, 'n'));
    ASSERT_EQ(ReadInputFile(dir.Path("u.txt"), InputKind::regularFile, StormFileBound, out), 0);
    EXPECT_EQ(out, "nnnnnnnn");
}

std::vector<std::string> LinesOf(const std::string& path, std::string* error,
                                 InputKind kind = InputKind::regularFile) {
    CTextFileLines reader;
    std::vector<std::string> lines;
    if (reader.Open(path, error, kind) != 0)
        return {"(not opened)"};
    std::string_view line;
    int got = 0;
    while ((got = reader.Next(&line, error)) > 0)
        lines.emplace_back(line);
    if (got < 0)
        lines.emplace_back("(failed)");
    return lines;
}

// The line reader hands on what splitting the whole text would give, where
// lines and line ends straddle the reader's 64 KiB pieces too.
TEST(TextFileLines, GivesTheLinesOfTheWholeText) {
    const std::string piece(1 << 16, 'p');
    const std::string rows[] = {
        "",
        "one",
        "one\ntwo\n",
        "\n\n",
        "a\r\nb\rc\r\n\r",
        std::string(100, 'a') + "\r\n" + piece.substr(103) + "\r\nnext", // CR LF across pieces
        std::string(1000, 'a') + "\n" + piece.substr(1001) + "\n" + piece + "\nend",
    };
    TempDir dir;
    for (const std::string& text : rows) {
        WriteFileBytes(dir.Path("t"), text);
        std::string error;
        std::vector<std::string> whole;
        for (std::string_view line : SplitLines(text))
            whole.emplace_back(line);
        EXPECT_EQ(LinesOf(dir.Path("t"), &error), whole) << text.substr(0, 20) << error;
    }
}

// The rest of a file after its head, after some lines, and up to a bound.
TEST(TextFileLines, ReadRestGivesWhatIsLeft) {
    TempDir dir;
    const std::string text = "first\n" + std::string(200000, 'x') + "\nlast";
    WriteFileBytes(dir.Path("t"), text);
    struct Row {
        int linesTaken;
        std::size_t upTo;
        std::string rest;
    };
    const Row rows[] = {
        {0, static_cast<std::size_t>(-1), text},
        {1, static_cast<std::size_t>(-1), text.substr(6)},
        {0, 100, text.substr(0, 100)},
        {1, 70000, text.substr(6, 70000 - 6)},
    };
    for (const Row& row : rows) {
        CTextFileLines reader;
        std::string error;
        ASSERT_EQ(reader.Open(dir.Path("t"), &error), 0);
        reader.Head(&error);
        std::string_view line;
        for (int i = 0; i < row.linesTaken; ++i)
            ASSERT_EQ(reader.Next(&line, &error), 1);
        std::string rest;
        ASSERT_EQ(reader.ReadRest(&rest, &error, row.upTo), 0) << error;
        EXPECT_EQ(rest, row.rest) << row.linesTaken << " " << row.upTo;
    }
}

TEST(TextFileLines, RefusesLongLinesAndWhatItMayNotRead) {
    TempDir dir;
    std::string error;
    WriteFileBytes(dir.Path("long"), "first\n" + std::string(CTextFileLines::kMaxLine + 1, 'x'));
    EXPECT_EQ(LinesOf(dir.Path("long"), &error), (std::vector<std::string>{"first", "(failed)"}));
    EXPECT_EQ(error, dir.Path("long") + ":2: line longer than 65536 characters");

    const std::string fifo = dir.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(LinesOf(fifo, &error), std::vector<std::string>{"(not opened)"});
    EXPECT_EQ(error, fifo + ": not a regular file");
    EXPECT_EQ(LinesOf(dir.Path(""), &error, InputKind::fileOrStream),
              std::vector<std::string>{"(not opened)"});
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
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

TEST(WriteFileAtomically, KeepsTheModeOfTheFileItReplaces) {
    TempDir dir;
    const std::string path = dir.Path("f.txt");
    WriteFileBytes(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(WriteFileAtomically(path, "new"), 0);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(FileStamp, TellsAChangedFileFromAnUntouchedOne) {
    TempDir dir;
    const std::string path = dir.Path("f");
    WriteFileBytes(path, "abc");
    std::string out;
    FileStamp stamp;
    ASSERT_EQ(ReadInputFile(path, InputKind::regularFile, out, nullptr, kMaxReadBytes, &stamp), 0);
    EXPECT_FALSE(ChangedSince(path, stamp));
    // Same size, same second: only the bytes tell.
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    WriteFileBytes(path, "abd");
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_TRUE(ChangedSince(path, stamp));
    WriteFileBytes(path, "abcd");
    EXPECT_TRUE(ChangedSince(path, stamp));
    // Nothing there when read, something now; and the other way round.
    EXPECT_TRUE(ChangedSince(path, FileStamp{}));
    ::unlink(path.c_str());
    EXPECT_FALSE(ChangedSince(path, stamp));
}

} // namespace
