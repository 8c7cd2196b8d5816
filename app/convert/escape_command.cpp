// zelto-convert escape FILE: the bytes of FILE with "&", ">", "<" and the
// double quote turned into entities, everything else (line ends too) as it is.
#include <string>
#include <vector>

#include "app/convert/convert_file.h"
#include "app/convert/subcommand.h"
#include "markup/escape.h"

namespace {

constexpr const char* kUsage = "escape FILE";

int RunEscape(const std::vector<std::string>& args) {
  if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) return UsageError(kUsage, "escape takes one FILE");
  // Each byte is escaped on its own, so the pieces go through as they come.
  std::string escaped;
  return ConvertFileInPieces(
      args[0],
      [&escaped](std::string_view piece) {
        escaped.clear();
        markup::AppendEscaped(escaped, piece);
        WriteOutput(escaped);
      },
      [] {});
}

}  // namespace

extern const Subcommand kEscapeCommand = {
    "escape", kUsage, "the text with & > < \" as HTML entities",
    "Writes the bytes of FILE (\"-\" reads standard input) to standard output with &,\n"
    ">, < and the double quote turned into HTML entities; every other byte, line ends\n"
    "included, stays as it is.\n",
    RunEscape};
