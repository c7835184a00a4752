#pragma once

#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

// A full disk as the writers meet it: while it stands, a write that would take
// a file past limit bytes fails with EFBIG. SIGXFSZ is ignored meanwhile, so
// the write returns its error instead of ending the process. Unlike a
// read-only folder, this stops writes when the tests run as root.
class DiskFull {
public:
    explicit DiskFull(rlim_t limit = 16);
    ~DiskFull();
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// What happened to one name in a folder while it was watched (inotify).
struct NameEvents {
    bool created = false;     // made under this name
    bool written = false;     // written or emptied under this name
    bool renamedInto = false; // another file renamed onto this name
};

class FolderWatch {
public:
    explicit FolderWatch(const std::string& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;
    // The events so far for name; later calls see only newer events.
    NameEvents Collect(const std::string& name);

private:
    int m_fd = -1;
};

// Runs body in a child process that a write past limit bytes kills with
// SIGXFSZ: a crash in the middle of writing a file. Returns the signal that
// ended the child, 0 when it ran to its end.
int CrashWhileWriting(const std::function<void()>& body, rlim_t limit);

// One run of galeplot-tool in folder dir whose writes fail past limit bytes
// (0: no limit); crash: a write past the limit kills it instead.
struct LimitedRun {
    int status = -1; // exit status, -1 when killed
    int signal = 0;  // the signal that killed it
    std::string err;
};
LimitedRun RunToolLimited(const std::vector<std::string>& args, const std::string& dir,
                          rlim_t limit, bool crash = false);

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// The names in a folder, sorted.
std::vector<std::string> FolderNames(const std::string& folder);
