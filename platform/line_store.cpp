#include "platform/line_store.h"

#include <algorithm>
#include <cstring>

#include "platform/large_text.h"

namespace linestore {

Lines SplitLines(std::string_view bytes) {
  Lines out;
  out.has_lines = !bytes.empty();
  largetext::Reserve(out.joined, bytes.size());
  // Where the next LF and the next CR stand (npos: none left); each is looked
  // for again only once the split has passed it, so that a file without any
  // CR is not searched to its end for every line.
  const auto find_from = [&](char c, std::size_t from) {
    if (from >= bytes.size()) return std::string_view::npos;
    const void* hit = std::memchr(bytes.data() + from, c, bytes.size() - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data()) : std::string_view::npos;
  };
  std::size_t next_lf = find_from('\n', 0);
  std::size_t next_cr = find_from('\r', 0);
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (next_lf < i) next_lf = find_from('\n', i);
    if (next_cr < i) next_cr = find_from('\r', i);
    const std::size_t end = std::min({next_lf, next_cr, bytes.size()});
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
  largetext::Reserve(out, joined.size() + joined.size() / 16 + 2);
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

std::string ToLf(std::string_view text) {
  std::string out;
  largetext::Reserve(out, text.size());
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

}  // namespace linestore
