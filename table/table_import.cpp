#include "table/table_import.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/line_store.h"
#include "table/extract.h"
#include "table/html_charset.h"

namespace table {

std::string TablesFromFileBytes(std::string_view bytes) {
  linestore::Lines lines = linestore::SplitLines(bytes);
  std::string text = std::move(lines.joined);
  if (lines.has_lines) text.push_back('\n');
  // Line ends are ASCII in every charset a word processor writes HTML in, so
  // splitting before the conversion gives the same lines as after it.
  text = ToUtf8IfDeclared(std::move(text));
  return ExtractTables(text);
}

FileBytes ReadWholeFile(const std::string& path) {
  FileBytes result;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    result.reason = std::strerror(errno);
    return result;
  }
  char buffer[1 << 16];
  while (true) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
    result.bytes.append(buffer, n);
    if (n < sizeof buffer) break;
  }
  // A folder opens but does not read (EISDIR).
  if (std::ferror(file.get())) {
    result.reason = std::strerror(errno);
    result.bytes.clear();
    return result;
  }
  result.ok = true;
  return result;
}

std::string UnableToOpenMessage(const std::string& path) {
  return "Unable to open file \"" + path + "\"";
}

std::string LfLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out.push_back(text[i]);
      continue;
    }
    out.push_back('\n');
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

}  // namespace table
