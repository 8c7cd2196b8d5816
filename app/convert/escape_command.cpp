// zelto-convert escape FILE: the bytes of FILE with "&", ">", "<" and the
// double quote turned into entities, everything else (line ends too) as it is.
#include <cstdio>
#include <string>
#include <vector>

#include "app/convert/read_input.h"
#include "app/convert/subcommand.h"
#include "markup/escape.h"

namespace {

int RunEscape(const std::vector<std::string>& args) {
  if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) {
    std::fprintf(stderr, "zelto-convert: escape takes one FILE\nUsage: zelto-convert escape FILE\n");
    return 2;
  }
  std::string bytes;
  if (!ReadInput(args[0], bytes)) return 1;
  return WriteOutput(markup::EscapeText(bytes)) ? 0 : 1;
}

}  // namespace

extern const Subcommand kEscapeCommand = {
    "escape", "escape FILE", "the text with & > < \" as HTML entities", RunEscape};
