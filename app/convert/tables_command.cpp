// `zelto-convert tables FILE`: what the table dialog would put in its memo for
// FILE, written to standard output.
#include <string>
#include <vector>

#include "app/convert/convert_file.h"
#include "app/convert/subcommand.h"
#include "table/table_import.h"

namespace {

constexpr const char* kUsage = "tables FILE";

int RunTables(const std::vector<std::string>& args) {
  if (args.size() != 1) return UsageError(kUsage, "tables takes one FILE");
  return ConvertFile(args[0], [](std::string_view bytes) { return table::TablesFromFileBytes(bytes); });
}

}  // namespace

extern const Subcommand kTablesCommand = {
    "tables", kUsage, "the tables of an HTML file as bare table markup",
    "Writes the tables of the HTML file FILE (\"-\" reads standard input), reduced to\n"
    "bare table, row, cell and list tags with their row and column spans, to standard\n"
    "output. A file in a declared legacy charset is converted to UTF-8 first.\n",
    RunTables};
