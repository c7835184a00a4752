#pragma once

#include "io/atomicfile.h"
#include "io/inputfile.h"

#include <string>
#include <string_view>
#include <vector>

// "-" as an input names standard input, as an output standard output.
bool IsStdStream(const std::string& path);

// How messages name an argument: "standard input" or "standard output" for "-".
std::string ShownInput(const std::string& argument);
std::string ShownOutput(const std::string& argument);

// The path a reader opens for an input argument ("-": standard input).
std::string InputPath(const std::string& argument);

// Reads the whole input named by argument ("-": standard input) once, as a
// stream can be read only once. 0, or -1 with "NAME: reason" in *error.
// bound is what the input's format can use (see io/inputfile.h).
int ReadInput(const std::string& argument, std::string& bytes, std::string* error,
              const BoundForHead& bound = AtMost(kMaxReadBytes));

// True when output and input are the same regular file (same device and
// inode, through any name or link); "-" stands for standard output or input.
bool IsSameFile(const std::string& output, const std::string& input);

// The refusal of an output that is the same file as one of the inputs ("the
// output OUT is the same file as the input IN; nothing written"), or empty.
// Every file a command writes is checked so, names it makes itself included.
std::string OutputOverInput(const std::string& output, const std::vector<std::string>& inputs);

// Writes bytes to the output path: to standard output for "-", else as the
// model writes its files (replaced whole, or left as it was). 0, or -1 with
// "NAME: reason" in *error.
int WriteOutput(const std::string& path, std::string_view bytes, std::string* error);

// Writes several output files (none of them "-"), all of them or none (see
// WriteFilesAtomically). 0, or -1 with "NAME: reason" in *error.
int WriteOutputs(const std::vector<FileToWrite>& files, std::string* error);

// Text that cannot rewrite a terminal or show as another: every control
// character (C0, DEL, and C1 written as UTF-8) becomes "?", the line break too
// unless kept; what steers the direction of text (U+202E) shows as "<U+202E>".
std::string Harmless(std::string_view text, bool keepLineBreaks = true);

// A field of a CSV row: quoted, its quotes doubled, when it holds a comma, a
// quote or a line break.
std::string CsvField(std::string_view value);

// Writes text made harmless to standard output (see PrintOut).
void PrintText(std::string_view text);

// Writes text to standard output; a failed write is noticed at exit, where
// the tool checks standard output once more before it closes it.
void PrintOut(std::string_view text);
