#include "markup/url.h"

#include "encoding/ascii.h"

namespace markup {

namespace {

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool Unreserved(char c) {
  return encoding::IsAsciiLetter(c) || encoding::IsAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// What a path, a query and a fragment hold as delimiters (RFC 3986's gen-delims
// and sub-delims, "[" and "]" aside: they belong to a host only).
constexpr std::string_view kAddressDelimiters = "/?#:@!$&'()*+,;=";

}  // namespace

std::string PercentEncode(std::string_view s, const UrlKeep& keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const auto byte = static_cast<unsigned char>(c);
    const bool escape = c == '%' && i + 2 < s.size() && IsHex(s[i + 1]) && IsHex(s[i + 2]);
    if (Unreserved(c) || keep.also.find(c) != std::string_view::npos || (keep.non_ascii && byte >= 0x80) ||
        (keep.escapes && escape)) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

std::string EncodeFileAddress(std::string_view address) {
  return PercentEncode(address, {kAddressDelimiters, true, true});
}

}  // namespace markup
