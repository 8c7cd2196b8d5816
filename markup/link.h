#pragma once
// A link's markup from the link dialog's fields: the kinds of address and the
// windows a link may open in, the href made of an address and its kind, and
// whether selected text is an address itself.
#include <optional>
#include <string>
#include <string_view>

namespace markup {

enum class LinkKind { kHttps, kHttp, kMailto, kFtp, kFile, kAnchor };

struct LinkKindInfo {
  LinkKind kind;
  std::string_view caption;  // as the dialog lists it
  std::string_view prefix;   // put before an address that has no scheme
};

// In the dialog's order; the first is chosen at its first showing.
inline constexpr LinkKindInfo kLinkKinds[] = {
    {LinkKind::kHttps, "https://", "https://"},
    {LinkKind::kHttp, "http://", "http://"},
    {LinkKind::kMailto, "mailto:", "mailto:"},
    {LinkKind::kFtp, "ftp://", "ftp://"},
    {LinkKind::kFile, "файл", ""},
    {LinkKind::kAnchor, "якорь", "#"},
};

// The windows a link may name, in the dialog's order; empty names none.
inline constexpr std::string_view kLinkTargets[] = {"", "_blank", "_self", "_parent", "_top"};

// Whether the address names its own scheme ("ftp://host", "mailto:a@b.ru",
// "tel:123"), which then stays as it is whatever the kind.
bool HasScheme(std::string_view address);

// The href for an address of a kind: the kind's prefix before an address
// without a scheme ("example.org" as https:// gives "https://example.org",
// "top" as якорь gives "#top"). An address with a scheme, one within the page
// ("#top") and one without a scheme of its own ("//host/x") keep what they
// are. Spaces around the address are dropped. A file's address has what an
// address cannot hold percent-encoded, its letters kept (EncodeFileAddress:
// "img/фото 1.png" gives "img/фото%201.png"); other kinds go as typed.
std::string LinkHref(std::string_view address, LinkKind kind);

struct LinkFields {
  std::string_view address;
  LinkKind kind = LinkKind::kHttps;
  std::string_view target;  // empty: no target
  std::string_view title;   // empty: no title
  std::string_view text;    // HTML as it stands; empty: the address
};

// <a href="…" target="…" title="…">text</a>, without target and title where
// they are empty. The attribute values go through EscapeText, the text does
// not: it is the page's own HTML. An empty text is the address as typed,
// escaped.
std::string LinkMarkup(const LinkFields& link);

// The selected text as an address, without the spaces around it, when it is
// one: it starts with http://, https://, ftp://, mailto: or www., or it looks
// like name@host. Nothing otherwise.
std::optional<std::string_view> AddressIn(std::string_view selection);

// The kind an address taken from the selection calls for: that of its own
// scheme, mailto: for name@host, and for www. the web kind chosen last
// (`current` when it is http:// or https://, https:// otherwise).
LinkKind KindOfAddress(std::string_view address, LinkKind current);

}  // namespace markup
