#pragma once

#include <string>

// Standard output is checked as any output file is: every write, the final
// flush and the close. A command that fails to write it exits 1.

// Remembers the reason of the first failed write to stdout.
void NoteStdoutError(int error);

// Flushes stdout; false with "standard output: reason" in *error when a
// write or the flush failed.
bool StdoutFlushed(std::string* error);

// Flushes and closes stdout at the end of a command; false as above.
bool StdoutClosed(std::string* error);
