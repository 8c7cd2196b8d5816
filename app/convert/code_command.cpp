// zelto-convert code --lang pascal|cpp FILE: the code dialog's "start" on the
// text of FILE, read as the dialog's editor would hold it.
#include <string>
#include <vector>

#include "app/convert/convert_file.h"
#include "app/convert/subcommand.h"
#include "code/convert.h"

namespace {

constexpr const char* kUsage = "code --lang pascal|cpp FILE";

// All arguments are checked before FILE is opened, so a usage error returns 2 with nothing
// written. Options may stand on either side of FILE, and a repeated --lang overrides the earlier
// one.
int RunCode(const std::vector<std::string>& args) {
  std::string lang;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--lang") {
      // In "code FILE --lang" the option is the last argument, and taking the one after it would
      // read past the end.
      if (i + 1 == args.size()) return UsageError(kUsage, "--lang needs pascal or cpp");
      lang = args[++i];
    } else if (a.rfind("--lang=", 0) == 0) {
      // "--lang=cpp" leaves "cpp"; "--lang=" leaves an empty string, which is reported below as a
      // missing --lang.
      lang = a.substr(7);
    } else if (a.size() > 1 && a[0] == '-') {
      return UsageError(kUsage, "unknown option '" + a + "'");
    } else {
      // A lone "-" lands here too, as the name of standard input.
      files.push_back(a);
    }
  }
  code::Language language;
  if (lang == "pascal") language = code::Language::kPascal;
  else if (lang == "cpp") language = code::Language::kCpp;
  else if (lang.empty()) return UsageError(kUsage, "code needs --lang pascal or --lang cpp");
  else return UsageError(kUsage, "unknown language '" + lang + "' (pascal or cpp)");
  if (files.size() != 1) return UsageError(kUsage, "code takes one FILE");

  code::CodeStream stream(language, WriteOutput);
  return ConvertFileInPieces(
      files[0], [&stream](std::string_view piece) { stream.Feed(piece); }, [&stream] { stream.Finish(); });
}

}  // namespace

// A const at namespace scope is local to its file unless declared extern, and main.cpp refers to
// this one by name.
extern const Subcommand kCodeCommand = {
    "code", kUsage, "program source as HTML: entities, bold keywords, <br/>, &nbsp; indents",
    "Writes the program source in FILE (\"-\" reads standard input) to standard output\n"
    "as an HTML fragment, as the code dialog's \"start\" makes it: &, <, > and the\n"
    "double quote as entities, the language's keywords in bold, <br/> at every line\n"
    "end and two &nbsp; for each space a line begins with. Lines may end in LF, CR LF\n"
    "or CR.\n",
    RunCode};
