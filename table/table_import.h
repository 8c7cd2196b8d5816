#pragma once
// From an HTML file to the table markup that the table dialog shows and that
// `zelto-convert tables` writes. The file is read by fileio::ReadWholeFile.
// No wx header.
#include <string>
#include <string_view>

namespace table {

// The file's bytes read as lines (a line ends at CR LF, LF or a lone CR) that
// end in LF; turned into UTF-8 when the file declares a legacy charset; then
// ExtractTables.
std::string TablesFromFileBytes(std::string_view bytes);

// The extension of a file name: from the last "." behind the last "/", the
// "." included; empty when there is none.
std::string FileExtension(const std::string& path);
// Whether the name ends in exactly ".html" or ".htm" (case counts).
bool IsHtmlFileName(const std::string& path);

}  // namespace table
