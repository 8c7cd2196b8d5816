#include "encoding/html_charset.h"

#include <cerrno>
#include <iconv.h>

#include "encoding/encoding.h"

namespace encoding {

std::optional<std::string> ConvertToUtf8(std::string_view bytes, const std::string& charset) {
  iconv_t cd = iconv_open("UTF-8", CharsetName(charset).c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(bytes.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());  // iconv's signature; it does not write there
  std::size_t in_left = bytes.size();
  std::size_t done = 0;
  bool ok = true;
  bool flushed = false;
  // The last call, without input, ends a stateful encoding's shift sequence.
  while (ok && !flushed) {
    char* to = out.data() + done;
    std::size_t to_left = out.size() - done;
    const bool flushing = in_left == 0;
    const std::size_t r =
        flushing ? iconv(cd, nullptr, nullptr, &to, &to_left) : iconv(cd, &in, &in_left, &to, &to_left);
    done = out.size() - to_left;
    if (r == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) out.resize(out.size() * 2);
      else ok = false;  // EILSEQ or EINVAL: not a valid sequence in that charset
    } else {
      flushed = flushing;
    }
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  out.resize(done);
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
