#include "cli/output.h"

#include "cli/stdout.h"
#include "model/atomicfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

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
