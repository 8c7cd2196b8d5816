#pragma once
// From an HTML file to the table markup that the table dialog shows and that
// `zelto-convert tables` writes. No wx header.
#include <cstdio>
#include <string>
#include <string_view>

namespace table {

// The file's bytes read as lines (a line ends at CR LF, LF or a lone CR), each
// line followed by one LF; turned into UTF-8 when the file declares a legacy
// charset; then ExtractTables.
std::string TablesFromFileBytes(std::string_view bytes);

struct FileBytes {
  bool ok = false;
  std::string bytes;
  std::string reason;  // the system's reason when not ok
};

// The whole file in one read; the file is not kept open.
FileBytes ReadWholeFile(const std::string& path);
// The rest of an open stream, such as standard input.
FileBytes ReadWholeStream(std::FILE* stream);

// The message for a file that cannot be read: Unable to open file "NAME".
std::string UnableToOpenMessage(const std::string& path);

// The extension of a file name: from the last "." behind the last "/", the
// "." included; empty when there is none.
std::string FileExtension(const std::string& path);
// Whether the name ends in exactly ".html" or ".htm" (case counts).
bool IsHtmlFileName(const std::string& path);


}  // namespace table
