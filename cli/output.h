#pragma once

#include <string>
#include <string_view>

// "-" as an input names standard input, as an output standard output.
bool IsStdStream(const std::string& path);

// How messages name an argument: "standard input" or "standard output" for "-".
std::string ShownInput(const std::string& argument);
std::string ShownOutput(const std::string& argument);

// The path a reader opens for an input argument ("-": standard input).
std::string InputPath(const std::string& argument);

// Writes bytes to the output path: to standard output for "-", else as the
// model writes its files (replaced whole, or left as it was). 0, or -1 with
// "NAME: reason" in *error.
int WriteOutput(const std::string& path, std::string_view bytes, std::string* error);

// Writes text to standard output; a failed write is noticed at exit, where
// the tool checks standard output once more before it closes it.
void PrintOut(std::string_view text);
