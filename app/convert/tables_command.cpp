// `zelto-convert tables FILE`: what the table dialog would put in its memo for
// FILE, written to standard output.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/convert/subcommand.h"
#include "table/table_import.h"

namespace {

int RunTables(const std::vector<std::string>& args) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::printf(
        "Usage: zelto-convert tables FILE\n"
        "Writes the tables of the HTML file FILE (\"-\" reads standard input), reduced to\n"
        "bare table, row, cell and list tags with their row and column spans, to standard\n"
        "output. A file in a declared legacy charset is converted to UTF-8 first.\n");
    return 0;
  }
  if (args.size() != 1) {
    std::fprintf(stderr, "zelto-convert: usage: zelto-convert tables FILE\n");
    return 2;
  }
  const std::string& name = args[0];
  const table::FileBytes file = name == "-" ? table::ReadWholeStream(stdin) : table::ReadWholeFile(name);
  if (!file.ok) {
    std::fprintf(stderr, "zelto-convert: %s: %s\n", table::UnableToOpenMessage(name).c_str(),
                 file.reason.c_str());
    return 1;
  }
  const std::string out = table::TablesFromFileBytes(file.bytes);
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "zelto-convert: cannot write the output: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}

}  // namespace

extern const Subcommand kTablesCommand;
const Subcommand kTablesCommand = {"tables", "tables FILE",
                                   "the tables of an HTML file as bare table markup", &RunTables};
