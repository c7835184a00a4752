#include "cli/output.h"

#include "cli/stdout.h"
#include "io/atomicfile.h"
#include "platform/showntext.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

bool IsStdStream(const std::string& path) {
    return path == "-";
}

std::string ShownInput(const std::string& argument) {
    return IsStdStream(argument) ? "standard input" : argument;
}

std::string ShownOutput(const std::string& argument) {
    return IsStdStream(argument) ? "standard output" : argument;
}

std::string InputPath(const std::string& argument) {
    return IsStdStream(argument) ? "/dev/stdin" : argument;
}

int ReadInput(const std::string& argument, std::string& bytes, std::string* error,
              const BoundForHead& bound) {
    // Standard input is read from its descriptor: opening /dev/stdin anew
    // would wait for a second writer of a FIFO.
    if (IsStdStream(argument))
        return ReadInputFd(STDIN_FILENO, ShownInput(argument), bound, bytes, error);
    return ReadInputFile(argument, InputKind::fileOrStream, bound, bytes, error);
}

namespace {

bool RegularFileId(const std::string& path, int stdFd, struct stat* info) {
    const int result = IsStdStream(path) ? fstat(stdFd, info) : stat(path.c_str(), info);
    return result == 0 && S_ISREG(info->st_mode);
}

} // namespace

bool IsSameFile(const std::string& output, const std::string& input) {
    struct stat out {};
    struct stat in {};
    return RegularFileId(output, STDOUT_FILENO, &out) && RegularFileId(input, STDIN_FILENO, &in) &&
           out.st_dev == in.st_dev && out.st_ino == in.st_ino;
}

std::string OutputOverInput(const std::string& output, const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) {
        if (IsSameFile(output, input))
            return "the output " + ShownOutput(output) + " is the same file as the input " +
                   ShownInput(input) + "; nothing written";
    }
    return {};
}

int WriteOutputs(const std::vector<FileToWrite>& files, std::string* error) {
    return WriteFilesAtomically(files, error);
}

int WriteOutput(const std::string& path, std::string_view bytes, std::string* error) {
    if (!IsStdStream(path))
        return WriteFileAtomically(path, bytes, error);
    PrintOut(bytes);
    if (!StdoutFlushed(error))
        return -1;
    return 0;
}

void PrintOut(std::string_view text) {
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        NoteStdoutError(errno);
}

std::string CsvField(std::string_view value) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(value);
    std::string out = "\"";
    for (const char c : value) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string Harmless(std::string_view text, bool keepLineBreaks) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && !(c == '\n' && keepLineBreaks)) || c == 0x7F) {
            out += '?';
        } else if (c == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            out += '?';
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    // What steers the direction of text is shown as the window shows it.
    std::string shown;
    shown.reserve(out.size());
    for (std::size_t start = 0; start <= out.size();) {
        const std::size_t end = std::min(out.find('\n', start), out.size());
        shown += ShownText(std::string_view(out).substr(start, end - start));
        if (end < out.size())
            shown += '\n';
        start = end + 1;
    }
    return shown;
}

void PrintText(std::string_view text) {
    PrintOut(Harmless(text));
}
