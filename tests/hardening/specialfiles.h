#pragma once

#include <string>
#include <sys/types.h>
#include <thread>

// Files that are not regular files, made in a test's own folder.

// What stands at a path: "file", "fifo", "char", "dir", "link", "none".
std::string KindAt(const std::string& path);
// A device node like the system's (major 1: 3 null, 5 zero, 7 full); false
// when this process may not make one.
bool MakeDevice(const std::string& path, unsigned minor);
bool MakeFifo(const std::string& path);

// Reads a FIFO to its end on a thread of its own: the other side of a write
// in place; the FIFO has its reader as soon as this is made. Collect waits
// for the writer to close it.
class FifoReader {
public:
    explicit FifoReader(std::string path);
    ~FifoReader();
    std::string Collect();

private:
    std::string m_path;
    std::string m_bytes;
    std::thread m_thread;
};

// Fails the test (by ending the process) when a step that must not wait runs
// longer than a few seconds.
class MustNotWait {
public:
    MustNotWait();
    ~MustNotWait();
};
