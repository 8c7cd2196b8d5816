#include "table/table_import.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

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

FileBytes ReadWholeStream(std::FILE* stream) {
  FileBytes result;
  std::string& bytes = result.bytes;
  // Read straight into the result, sized from the file where it has a size:
  // a big file is then neither copied nor grown step by step.
  struct stat info;
  std::size_t capacity = 1 << 16;
  if (fstat(fileno(stream), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
    capacity = static_cast<std::size_t>(info.st_size) + 1;  // + 1: the end shows without another round
  bytes.resize(capacity);
  std::size_t used = 0;
  while (true) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    const std::size_t n = std::fread(bytes.data() + used, 1, bytes.size() - used, stream);
    used += n;
    if (n == 0) break;
  }
  // A folder opens but does not read (EISDIR).
  if (std::ferror(stream)) {
    result.reason = std::strerror(errno);
    bytes.clear();
    return result;
  }
  bytes.resize(used);
  result.ok = true;
  return result;
}

FileBytes ReadWholeFile(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    FileBytes result;
    result.reason = std::strerror(errno);
    return result;
  }
  return ReadWholeStream(file.get());
}

std::string UnableToOpenMessage(const std::string& path) {
  return "Unable to open file \"" + path + "\"";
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
