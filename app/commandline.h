#pragma once

#include <cstdio>
#include <optional>

// The window program reads no argument, but answers --help and --version as
// every Linux program does, before Qt starts (so they need no display). The
// exit status when one of them was given (its text written to out), else none.
std::optional<int> AnswerInformationOptions(int argc, const char* const* argv, std::FILE* out);
