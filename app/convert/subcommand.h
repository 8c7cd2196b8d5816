#pragma once
// A subcommand of zelto-convert: `zelto-convert NAME ARGS...`.
#include <string>
#include <vector>

struct Subcommand {
  const char* name;
  const char* usage;    // one line: "tables FILE"
  const char* summary;  // one line: what it writes
  const char* help;     // what `NAME --help` prints below the usage line
  // Runs with the arguments after NAME; returns the exit code.
  int (*run)(const std::vector<std::string>& args);
};
