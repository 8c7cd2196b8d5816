/*
 * Finds the legacy charset an HTML text declares and turns the text into UTF-8 with iconv.
 * Utf8IfDeclared drives the rest: bytes that pass IsValidUtf8 are left alone, otherwise
 * DeclaredCharset looks through the meta tags for a name and ConvertToUtf8 hands it to iconv. An
 * empty optional means no conversion, whichever step gave up, so the caller keeps its own bytes.
 */
#include "table/html_charset.h"

#include <cerrno>
#include <iconv.h>

namespace table {

namespace {

constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// Only `text` is folded, so `lower` has to be in lower case already: a capital in it would match
// nothing.
std::size_t FindNoCase(std::string_view text, std::string_view lower, std::size_t from) {
  if (text.size() < lower.size()) return std::string_view::npos;
  for (std::size_t i = from; i + lower.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < lower.size() && LowerAscii(text[i + k]) == lower[k]) ++k;
    if (k == lower.size()) return i;
  }
  return std::string_view::npos;
}

bool IsCharsetNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == ':';
}

// The charset named in one <meta ...> tag, or empty.
std::string CharsetInMeta(std::string_view tag) {
  std::size_t at = 0;
  while ((at = FindNoCase(tag, "charset", at)) != std::string_view::npos) {
    std::size_t i = at + 7;
    // Moved on before the checks, so a "charset" without "=" or without a name behind it is passed
    // over and the search cannot find it again.
    at = i;
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) ++i;
    std::string name;
    // Stops at the closing quote or any other sign: from charset=Windows-1251" it takes
    // windows-1251.
    for (; i < tag.size() && IsCharsetNameChar(tag[i]); ++i) name.push_back(LowerAscii(tag[i]));
    if (!name.empty()) return name;
  }
  return {};
}

// Labels that browsers read as windows-1252: pages declared so were written
// on Windows, with its quotes and dashes in 0x80..0x9F, where iconv's
// Latin-1 would put control characters.
std::string IconvName(const std::string& label) {
  static const char* const kWindows1252Labels[] = {"iso-8859-1", "iso8859-1", "latin1", "us-ascii", "ascii"};
  for (const char* l : kWindows1252Labels)
    if (label == l) return "WINDOWS-1252";
  return label;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    // 0xC0 and 0xC1 could only start overlong forms; they end in the last else, with stray
    // 0x80..0xBF bytes and everything from 0xF5 up.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;  // overlong
      if (c == 0xED) hi = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;  // overlong
      if (c == 0xF4) hi = 0x8F;  // past U+10FFFF
    } else {
      return false;
    }
    // Has to stand before the reads below, which would otherwise run past a sequence cut off by
    // the end of the text.
    if (n - i < len) return false;
    // This is where legacy text usually fails: windows-1251 "Пр" is CF F0, and F0 is no second
    // byte.
    if (s[i + 1] < lo || s[i + 1] > hi) return false;
    for (std::size_t k = 2; k < len; ++k)
      if (s[i + k] < 0x80 || s[i + k] > 0xBF) return false;
    i += len;
  }
  return true;
}

std::string DeclaredCharset(std::string_view html) {
  std::size_t at = 0;
  while ((at = FindNoCase(html, "<meta", at)) != std::string_view::npos) {
    std::size_t end = html.find('>', at);
    if (end == std::string_view::npos) end = html.size();
    std::string name = CharsetInMeta(html.substr(at, end - at));
    if (!name.empty()) return name;
    at = end;
  }
  return {};
}

std::optional<std::string> ConvertToUtf8(std::string_view bytes, const std::string& charset) {
  iconv_t cd = iconv_open("UTF-8", IconvName(charset).c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Only a first guess: 100 bytes get 216, enough for two-byte Cyrillic, but 100 windows-1251
  // dashes need 300, so E2BIG doubles it to 432.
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
    // iconv has moved `in` and `in_left` past what it converted, so after E2BIG the next round
    // goes on from there. `to` is taken anew each round because resize may move the buffer.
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
  // Asked first: a file already in UTF-8 may still declare an old code page, and converting it
  // again would garble it.
  if (IsValidUtf8(text)) return std::nullopt;
  const std::string charset = DeclaredCharset(text);
  if (charset.empty()) return std::nullopt;
  return ConvertToUtf8(text, charset);
}

std::string ToUtf8IfDeclared(std::string text) {
  std::optional<std::string> converted = Utf8IfDeclared(text);
  return converted ? std::move(*converted) : std::move(text);
}

}  // namespace table
