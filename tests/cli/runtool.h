#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// What one run of galeplot-tool gave.
struct ToolRun {
    int status = -1; // exit status; -1 when it did not exit normally (a crash)
    std::string out;
    std::string err;
};

// Runs the galeplot-tool that was built with these tests, with args after the
// program name, in folder dir (empty: the tests' own folder), with standard
// input read from stdinPath (relative to dir; empty: /dev/null) and standard
// output written to stdoutPath (empty: kept in ToolRun::out).
ToolRun RunTool(const std::vector<std::string>& args, const std::string& dir = "",
                const std::string& stdinPath = "", const std::string& stdoutPath = "");

// The whole content of a file, empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& path);

// text cut at its line ends, without them.
std::vector<std::string> TextLines(const std::string& text);

// The absolute path of a shared fixture, tests/fixtures/FOLDER/NAME: the tool
// runs in a folder of its own.
std::string ToolFixture(const std::string& folder, const std::string& name);

// A fresh temporary folder per test, removed afterwards, with helpers to
// write and read the files the tool is run on.
class ToolFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string Path(const std::string& name) const;
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

    std::filesystem::path m_dir;
};
