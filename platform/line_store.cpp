#include "platform/line_store.h"

#include <algorithm>
#include <cstring>

namespace linestore {

Lines SplitLines(std::string_view bytes) {
  Lines out;
  out.has_lines = !bytes.empty();
  out.joined.reserve(bytes.size());
  std::size_t i = 0;
  // The next CR at or after i, kept between lines: searching for it afresh on
  // every line would read to the end of a file without CR each time.
  const void* first_cr = std::memchr(bytes.data(), '\r', bytes.size());
  std::size_t next_cr = first_cr ? static_cast<std::size_t>(static_cast<const char*>(first_cr) - bytes.data())
                                 : bytes.size();
  while (i < bytes.size()) {
    // Copy up to the next CR or LF in one go; most bytes are neither.
    const char* base = bytes.data() + i;
    const std::size_t rest = bytes.size() - i;
    const void* lf = std::memchr(base, '\n', rest);
    if (next_cr < i) {
      const void* cr = std::memchr(base, '\r', rest);
      next_cr = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - bytes.data()) : bytes.size();
    }
    std::size_t end = bytes.size();
    if (lf) end = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data());
    end = std::min(end, next_cr);
    out.joined.append(bytes, i, end - i);
    if (end == bytes.size()) break;
    std::size_t next = end + 1;
    if (bytes[end] == '\r' && next < bytes.size() && bytes[next] == '\n') {
      out.crlf = true;
      ++next;
    }
    if (next < bytes.size()) out.joined.push_back('\n');
    i = next;
  }
  return out;
}

std::string JoinLines(std::string_view joined, bool has_lines, bool crlf) {
  if (!has_lines) return {};
  const std::string_view eol = crlf ? "\r\n" : "\n";
  std::string out;
  out.reserve(joined.size() + joined.size() / 16 + 2);
  std::size_t i = 0;
  while (true) {
    const std::size_t lf = joined.find('\n', i);
    const std::size_t end = lf == std::string_view::npos ? joined.size() : lf;
    out.append(joined, i, end - i);
    out.append(eol);
    if (lf == std::string_view::npos) break;
    i = lf + 1;
  }
  return out;
}

}  // namespace linestore
