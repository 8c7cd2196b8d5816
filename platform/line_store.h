#pragma once
// The file line store: a file's bytes as lines and back. A line ends at LF, at
// CR, or at CR LF (one line end); line ends are not part of the lines. Bytes
// are never converted. No wx header: the converter and the tests use it alone.
#include <string>
#include <string_view>

namespace linestore {

struct Lines {
  std::string joined;      // the lines joined by LF, without a final line end
  bool has_lines = false;  // an empty file has no lines; "\n" has one empty line
  bool crlf = false;       // whether a CR LF pair was seen
};

// A last line without a line end is still a line; a line end at the very end
// adds no empty line.
Lines SplitLines(std::string_view bytes);

// Every line followed by the line end (CR LF when `crlf`, else LF), the last
// line included; no lines give no bytes.
std::string JoinLines(std::string_view joined, bool has_lines, bool crlf);

// The same text with LF line ends: CR LF and a lone CR become LF, as the
// editor holds its text.
std::string ToLf(std::string_view text);

}  // namespace linestore
