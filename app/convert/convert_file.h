#pragma once
// What every subcommand does around its conversion: reading FILE, writing the
// result, and the messages for what goes wrong, all worded alike.
#include <functional>
#include <string>
#include <string_view>

// Reads FILE whole ("-": standard input) through the program's one reader,
// converts it and writes the result to standard output. Returns the exit
// status: 0, or 1 after one line on standard error:
//   zelto-convert: Unable to open file "FILE": REASON
//   zelto-convert: Not enough memory to open file "FILE"
//   zelto-convert: Unable to write the output: REASON
int ConvertFile(const std::string& name, const std::function<std::string(std::string_view)>& convert);

// The same for a conversion that needs no more of FILE at once than a piece:
// `feed` gets each piece as it is read, then `finish` is called, and they
// write the result through WriteOutput as they go, so memory does not grow
// with FILE. Reading that fails half way leaves what was written before.
int ConvertFileInPieces(const std::string& name, const std::function<void(std::string_view)>& feed,
                        const std::function<void()>& finish);
// Writes a part of the result to standard output; called only within
// ConvertFileInPieces, which reports a failure.
void WriteOutput(std::string_view bytes);

// A usage error: "zelto-convert: WHAT" and "Usage: zelto-convert USAGE" on
// standard error; returns the exit status 2.
int UsageError(const char* usage, const std::string& what);
