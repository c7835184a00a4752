#include "tests/cli/runtool.h"

#include "tests/support/wellformedxml.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string TempName(const char* tag) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("galeplot-") + tag + "-XXXXXX"))
            .string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        throw std::runtime_error("cannot make a temporary file");
    close(fd);
    return pattern;
}

bool EndsWithSvg(const std::string& name) {
    if (name.size() < 4)
        return false;
    std::string suffix = name.substr(name.size() - 4);
    for (char& c : suffix)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return suffix == ".svg";
}

// Every SVG that a test has the tool write is read to its end by an XML parser.
void ExpectSvgOutputIsXml(const std::vector<std::string>& args, const std::string& dir,
                          const std::string& stdoutPath, const ToolRun& run) {
    std::string output;
    bool svg = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "-o" || a == "--output") && i + 1 < args.size())
            output = args[i + 1];
        else if (a.rfind("--output=", 0) == 0)
            output = a.substr(9);
        else if (a == "--format" && i + 1 < args.size())
            svg = args[i + 1] == "svg";
        else if (a == "--format=svg")
            svg = true;
    }
    if (run.status != 0 || output.empty() || !(svg || EndsWithSvg(output)))
        return;
    std::string bytes;
    if (output == "-")
        bytes = stdoutPath.empty() ? run.out : FileBytes(stdoutPath);
    else
        bytes = FileBytes((std::filesystem::path(dir) / output).string());
    EXPECT_TRUE(IsWellFormedXml(bytes)) << "the SVG " << output;
}

} // namespace

ToolRun RunTool(const std::vector<std::string>& args, const std::string& dir,
                const std::string& stdinPath, const std::string& stdoutPath) {
    const std::string outPath = TempName("out");
    const std::string errPath = TempName("err");
    std::vector<std::string> argv = {GALEPLOT_TOOL_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (std::string& a : argv)
        cargs.push_back(a.data());
    cargs.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1,
                                     stdoutPath.empty() ? outPath.c_str() : stdoutPath.c_str(),
                                     O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_TRUNC, 0);
    if (!dir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    // Opened after the change of folder, so that a relative name is found there.
    const std::string input = stdinPath.empty() ? "/dev/null" : stdinPath;
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ToolRun run;
    if (spawned == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    run.out = FileBytes(outPath);
    run.err = FileBytes(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    ExpectSvgOutputIsXml(args, dir, stdoutPath, run);
    return run;
}

std::string ToolFixture(const std::string& folder, const std::string& name) {
    // __FILE__ may be relative.
    return std::filesystem::absolute(std::filesystem::path(__FILE__).parent_path().parent_path() /
                                     "fixtures" / folder / name)
        .string();
}

void ToolFolderTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "galeplot-cli-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
}

void ToolFolderTest::TearDown() {
    std::filesystem::remove_all(m_dir);
}

std::string ToolFolderTest::Path(const std::string& name) const {
    return (m_dir / name).string();
}

void ToolFolderTest::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
}

std::string ToolFolderTest::Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
