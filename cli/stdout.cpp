#include "cli/stdout.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

int g_firstError = 0;

bool Failed(std::string* error, int fallback) {
    const int reason = g_firstError != 0 ? g_firstError : fallback;
    if (error != nullptr)
        *error = std::string("standard output: ") +
                 (reason != 0 ? std::strerror(reason) : "write error");
    return false;
}

} // namespace

void NoteStdoutError(int error) {
    if (g_firstError == 0)
        g_firstError = error != 0 ? error : EIO;
}

bool StdoutFlushed(std::string* error) {
    errno = 0;
    if (std::fflush(stdout) != 0)
        return Failed(error, errno);
    if (std::ferror(stdout) || g_firstError != 0)
        return Failed(error, 0);
    return true;
}

bool StdoutClosed(std::string* error) {
    if (!StdoutFlushed(error))
        return false;
    errno = 0;
    if (std::fclose(stdout) != 0)
        return Failed(error, errno);
    return true;
}
