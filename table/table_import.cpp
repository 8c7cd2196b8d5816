#include "table/table_import.h"

#include <cstring>
#include <optional>

#include "platform/line_store.h"
#include "table/extract.h"
#include "encoding/html_charset.h"

namespace table {

std::string TablesFromFileBytes(std::string_view bytes) {
  // Only CR needs work to make every line end LF: a file without one is read
  // as it is, without a copy. Whether the last line has its LF makes no
  // difference: nothing follows it, and a table ends at its "</table>".
  std::string lf_only;
  if (!bytes.empty() && std::memchr(bytes.data(), '\r', bytes.size())) {
    lf_only = std::move(linestore::SplitLines(bytes).joined);
    bytes = lf_only;
  }
  // Line ends are ASCII in every charset a word processor writes HTML in, so
  // splitting before the conversion gives the same lines as after it.
  if (const std::optional<std::string> utf8 = encoding::Utf8IfDeclared(bytes)) return ExtractTables(*utf8);
  return ExtractTables(bytes);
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
