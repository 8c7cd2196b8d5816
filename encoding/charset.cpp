// The charset a <meta> tag declares; the table import reads a file the same way.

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
