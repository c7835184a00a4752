#pragma once

#include <string>
#include <vector>

// What one run of galeplot-tool gave.
struct ToolRun {
    int status = -1; // exit status; -1 when it did not exit normally (a crash)
    std::string out;
    std::string err;
};

// Runs the galeplot-tool that was built with these tests, with args after the
// program name, in folder dir (empty: the tests' own folder).
ToolRun RunTool(const std::vector<std::string>& args, const std::string& dir = "");
