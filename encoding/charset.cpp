// Reading what a file says about its charset: whether it is UTF-8, and the
// charset a <meta> tag declares. The table import reads a file the same way.
#include <cstdint>
#include <cstring>

#include "encoding/encoding.h"

namespace encoding {

namespace {

constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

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
    at = i;
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) ++i;
    std::string name;
    for (; i < tag.size() && IsCharsetNameChar(tag[i]); ++i) name.push_back(LowerAscii(tag[i]));
    if (!name.empty()) return name;
  }
  return {};
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  // Every page that is opened passes here: the common cases, ASCII and
  // two-byte letters, take the fewest steps.
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* const end = s + bytes.size();
  while (s < end) {
    const unsigned char c = *s;
    if (c < 0x80) {
      // Markup comes in runs of ASCII: eight bytes at a time.
      std::uint64_t word;
      while (end - s >= 8 && (std::memcpy(&word, s, 8), !(word & 0x8080808080808080ULL))) s += 8;
      while (s < end && *s < 0x80) ++s;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF) {
      if (end - s < 2 || (s[1] & 0xC0) != 0x80) return false;
      s += 2;
      continue;
    }
    std::size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (c >= 0xE0 && c <= 0xEF) {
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
    if (static_cast<std::size_t>(end - s) < len) return false;
    if (s[1] < lo || s[1] > hi) return false;
    for (std::size_t k = 2; k < len; ++k)
      if (s[k] < 0x80 || s[k] > 0xBF) return false;
    s += len;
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

}  // namespace encoding
