// Charset labels: the one table of the names pages give their code pages, and
// the charset a <meta> tag declares; the table import reads a file the same way.

#include "encoding/ascii.h"
#include "encoding/encoding.h"

namespace encoding {

namespace {

// The labels browsers know for the code pages, and a few that old pages use,
// each to the name iconv and this program call its charset by.
struct Label {
  const char* label;
  const char* name;
};
constexpr Label kLabels[] = {
    {"windows-1251", "windows-1251"},
    {"cp1251", "windows-1251"},
    {"x-cp1251", "windows-1251"},
    {"win-1251", "windows-1251"},
    {"windows1251", "windows-1251"},
    {"koi8-r", "koi8-r"},
    {"koi8_r", "koi8-r"},
    {"koi8r", "koi8-r"},
    {"koi8", "koi8-r"},
    {"koi", "koi8-r"},
    {"cskoi8r", "koi8-r"},
    {"cp866", "ibm866"},
    {"ibm866", "ibm866"},
    {"866", "ibm866"},
    {"csibm866", "ibm866"},
    // Browsers read these as windows-1252: pages declared so were written on
    // Windows, with its quotes and dashes in 0x80..0x9F, where Latin-1 has
    // control characters.
    {"iso-8859-1", "windows-1252"},
    {"iso8859-1", "windows-1252"},
    {"latin1", "windows-1252"},
    {"us-ascii", "windows-1252"},
    {"ascii", "windows-1252"},
};

// The code pages the editor shows a page in, by their names above.
struct Page {
  const char* name;
  Encoding encoding;
};
constexpr Page kPages[] = {
    {"windows-1251", Encoding::Windows1251},
    {"koi8-r", Encoding::Koi8R},
    {"ibm866", Encoding::Cp866},
};

bool IsCharsetNameChar(char c) {
  return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '_' || c == '.' || c == ':';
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

std::string CharsetName(std::string_view label) {
  std::string lower = LowerAscii(label);
  for (const Label& l : kLabels)
    if (lower == l.label) return l.name;
  return lower;
}

std::optional<Encoding> FromCharset(std::string_view label) {
  const std::string name = CharsetName(label);
  for (const Page& p : kPages)
    if (name == p.name) return p.encoding;
  return std::nullopt;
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
