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

// A usage error: "zelto-convert: WHAT" and "Usage: zelto-convert USAGE" on
// standard error; returns the exit status 2.
int UsageError(const char* usage, const std::string& what);
