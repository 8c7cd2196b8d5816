// zelto-convert code --lang pascal|cpp FILE: the code dialog's "start" on the
// text of FILE, read as the dialog's editor would hold it.
#include <cstdio>
#include <string>
#include <vector>

#include "app/convert/read_input.h"
#include "app/convert/subcommand.h"
#include "code/convert.h"

namespace {

int UsageError(const char* what) {
  std::fprintf(stderr, "zelto-convert: %s\nUsage: zelto-convert code --lang pascal|cpp FILE\n", what);
  return 2;
}

int RunCode(const std::vector<std::string>& args) {
  std::string lang;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--lang") {
      if (i + 1 == args.size()) return UsageError("--lang needs pascal or cpp");
      lang = args[++i];
    } else if (a.rfind("--lang=", 0) == 0) {
      lang = a.substr(7);
    } else if (a.size() > 1 && a[0] == '-') {
      return UsageError(("unknown option '" + a + "'").c_str());
    } else {
      files.push_back(a);
    }
  }
  code::Language language;
  if (lang == "pascal") language = code::Language::kPascal;
  else if (lang == "cpp") language = code::Language::kCpp;
  else if (lang.empty()) return UsageError("code needs --lang pascal or --lang cpp");
  else return UsageError(("unknown language '" + lang + "' (pascal or cpp)").c_str());
  if (files.size() != 1) return UsageError("code takes one FILE");

  std::string bytes;
  if (!ReadInput(files[0], bytes)) return 1;
  return WriteOutput(code::ConvertCode(code::CodeText(bytes), language)) ? 0 : 1;
}

}  // namespace

extern const Subcommand kCodeCommand = {
    "code", "code --lang pascal|cpp FILE",
    "program source as HTML: entities, bold keywords, <br/>, &nbsp; indents", RunCode};
