#include "encoding/html_charset.h"

#include <cerrno>
#include <iconv.h>

#include "encoding/encoding.h"
#include "platform/large_text.h"

namespace encoding {

std::optional<std::string> ConvertToUtf8(std::string_view bytes, const std::string& charset) {
  iconv_t cd = iconv_open("UTF-8", CharsetName(charset).c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Converted a piece at a time into a small buffer and appended, so that no
  // more of the result is touched than it takes: a Russian page grows by about
  // half, and room for the worst case (three bytes a byte) would be zeroed.
  std::string out;
  largetext::Reserve(out, bytes.size() + bytes.size() / 2 + 16);
  char piece[1 << 16];
  char* in = const_cast<char*>(bytes.data());  // iconv's signature; it does not write there
  std::size_t in_left = bytes.size();
  bool ok = true;
  bool flushed = false;
  // The last call, without input, ends a stateful encoding's shift sequence.
  while (ok && !flushed) {
    char* to = piece;
    std::size_t to_left = sizeof piece;
    const bool flushing = in_left == 0;
    const std::size_t r =
        flushing ? iconv(cd, nullptr, nullptr, &to, &to_left) : iconv(cd, &in, &in_left, &to, &to_left);
    out.append(piece, sizeof piece - to_left);
    if (r == static_cast<std::size_t>(-1)) {
      ok = errno == E2BIG;  // else EILSEQ or EINVAL: not a valid sequence in that charset
    } else {
      flushed = flushing;
    }
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return out;
}

std::optional<std::string> Utf8IfDeclared(std::string_view text) {
  if (IsValidUtf8(text)) return std::nullopt;
  const std::string charset = DeclaredCharset(text);
  if (charset.empty()) return std::nullopt;
  return ConvertToUtf8(text, charset);
}

std::string ToUtf8IfDeclared(std::string text) {
  std::optional<std::string> converted = Utf8IfDeclared(text);
  return converted ? std::move(*converted) : std::move(text);
}

}  // namespace encoding
