// zelto-convert: zelto's text transformations for scripts and batch work.
// Each subcommand reads one file (or standard input for "-") and writes the
// result to standard output.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/convert/subcommand.h"

extern const Subcommand kTablesCommand;  // tables_command.cpp
extern const Subcommand kCodeCommand;    // code_command.cpp
extern const Subcommand kEscapeCommand;  // escape_command.cpp

namespace {

constexpr const char* kExitStatus =
    "Exit status: 0 on success, 1 when FILE cannot be read, memory runs out or the\n"
    "output cannot be written, 2 on a usage error.\n";

// Filled by the subcommands' own files.
const Subcommand* const kSubcommands[] = {
    &kTablesCommand,
    &kCodeCommand,
    &kEscapeCommand,
};

void PrintHelp(std::FILE* to) {
  std::fprintf(to,
               "Usage: zelto-convert COMMAND [OPTIONS] FILE\n"
               "Runs one of zelto's conversions on FILE (\"-\" reads standard input)\n"
               "and writes the result to standard output.\n\nCommands:\n");
  for (const Subcommand* c : kSubcommands)
    if (c) std::fprintf(to, "  %-32s %s\n", c->usage, c->summary);
  std::fprintf(to, "\n%s", kExitStatus);
}

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintHelp(stderr);
    return 2;
  }
  const std::string name = argv[1];
  if (IsHelp(name) || name == "help") {
    PrintHelp(stdout);
    return 0;
  }
  for (const Subcommand* c : kSubcommands) {
    if (!c || name != c->name) continue;
    if (argc == 3 && IsHelp(argv[2])) {
      std::printf("Usage: zelto-convert %s\n%s\n%s", c->usage, c->help, kExitStatus);
      return 0;
    }
    return c->run(std::vector<std::string>(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "zelto-convert: unknown command '%s' (try --help)\n", name.c_str());
  return 2;
}
