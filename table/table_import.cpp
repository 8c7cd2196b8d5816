#include "table/table_import.h"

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

std::string FileExtension(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(dot);
}

bool IsHtmlFileName(const std::string& path) {
  const std::string extension = FileExtension(path);
  return extension == ".html" || extension == ".htm";
}

}  // namespace table
