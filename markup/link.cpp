#include "markup/link.h"

#include "encoding/ascii.h"
#include "markup/escape.h"
#include "markup/url.h"

namespace markup {

namespace {

// Schemes written without "//" after the colon; others count only with it, so
// that "localhost:8080" and "example.org:81/x" get the kind's prefix.
constexpr std::string_view kOpaqueSchemes[] = {"mailto", "tel", "sms", "news", "urn", "data", "javascript"};

using encoding::EqualsNoCase;
using encoding::IsAsciiDigit;
using encoding::IsAsciiLetter;
using encoding::StartsWithNoCase;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The scheme an address opens with (letters, digits, "+", "-", "." up to a
// colon), or empty.
std::string_view SchemeOf(std::string_view address) {
  if (address.empty() || !IsAsciiLetter(address[0])) return {};
  for (std::size_t i = 1; i < address.size(); ++i) {
    const char c = address[i];
    if (c == ':') return address.substr(0, i);
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return {};
  }
  return {};
}

// name@host: one "@" with something before it, and a host of letters, digits,
// "-" and "." that neither starts nor ends with a dot.
bool LooksLikeMailbox(std::string_view s) {
  const std::size_t at = s.find('@');
  if (at == 0 || at == std::string_view::npos || s.find('@', at + 1) != std::string_view::npos) return false;
  for (char c : s.substr(0, at))
    if (IsSpace(c) || c == '<' || c == '>' || c == '"' || c == ':' || c == '/') return false;
  const std::string_view host = s.substr(at + 1);
  if (host.empty() || host.front() == '.' || host.back() == '.') return false;
  for (char c : host)
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '-' && c != '.' && static_cast<unsigned char>(c) < 0x80) return false;
  return true;
}

// The address prefixes that make a selection an address, and the kind each calls for.
struct AddressStart {
  std::string_view prefix;
  std::optional<LinkKind> kind;  // none: the web kind chosen last
};
constexpr AddressStart kAddressStarts[] = {
    {"http://", LinkKind::kHttp},   {"https://", LinkKind::kHttps}, {"ftp://", LinkKind::kFtp},
    {"mailto:", LinkKind::kMailto}, {"www.", std::nullopt},
};

}  // namespace

bool HasScheme(std::string_view address) {
  address = Trimmed(address);
  const std::string_view scheme = SchemeOf(address);
  if (scheme.empty()) return false;
  if (address.substr(scheme.size() + 1, 2) == "//") return true;
  for (std::string_view opaque : kOpaqueSchemes)
    if (EqualsNoCase(scheme, opaque)) return true;
  return false;
}

std::string LinkHref(std::string_view address, LinkKind kind) {
  address = Trimmed(address);
  std::string href;
  const bool own = HasScheme(address) || address.substr(0, 1) == "#" || address.substr(0, 2) == "//";
  if (!own)
    for (const LinkKindInfo& k : kLinkKinds)
      if (k.kind == kind) href = k.prefix;
  // A file's name may hold what an address cannot (spaces above all).
  href += kind == LinkKind::kFile ? EncodeFileAddress(address) : std::string(address);
  return href;
}

std::string LinkMarkup(const LinkFields& link) {
  std::string a = "<a href=\"" + EscapeText(LinkHref(link.address, link.kind)) + "\"";
  const std::string_view target = Trimmed(link.target);
  if (!target.empty()) a += " target=\"" + EscapeText(target) + "\"";
  if (!link.title.empty()) a += " title=\"" + EscapeText(link.title) + "\"";
  a += '>';
  if (link.text.empty()) a += EscapeText(Trimmed(link.address));
  else a += link.text;
  a += "</a>";
  return a;
}

std::optional<std::string_view> AddressIn(std::string_view selection) {
  const std::string_view s = Trimmed(selection);
  if (s.empty()) return std::nullopt;
  for (char c : s)
    if (IsSpace(c) || c == '<' || c == '>' || c == '"') return std::nullopt;
  for (const AddressStart& start : kAddressStarts)
    if (StartsWithNoCase(s, start.prefix) && s.size() > start.prefix.size()) return s;
  if (LooksLikeMailbox(s)) return s;
  return std::nullopt;
}

LinkKind KindOfAddress(std::string_view address, LinkKind current) {
  address = Trimmed(address);
  for (const AddressStart& start : kAddressStarts) {
    if (!StartsWithNoCase(address, start.prefix)) continue;
    if (start.kind) return *start.kind;
    return current == LinkKind::kHttp ? LinkKind::kHttp : LinkKind::kHttps;
  }
  if (LooksLikeMailbox(address)) return LinkKind::kMailto;
  return current;
}

}  // namespace markup
