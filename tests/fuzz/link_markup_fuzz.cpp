// libFuzzer: the link dialog's markup on any field contents and any selection.
// The first byte picks the kind; the rest is address, target, title and text,
// split at NUL bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "markup/escape.h"
#include "markup/link.h"
#include "markup/url.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Every "%" starts an escape, and none of the bytes an address cannot hold is left.
void CheckEncoded(std::string_view href) {
  for (std::size_t i = 0; i < href.size(); ++i) {
    const auto c = static_cast<unsigned char>(href[i]);
    Check(c > 0x20 && c != 0x7F && c != '"' && c != '<' && c != '>' && c != '`' && c != '\\');
    if (c == '%') Check(i + 2 < href.size() && IsHex(href[i + 1]) && IsHex(href[i + 2]));
  }
}

std::string Decoded(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && IsHex(s[i + 1]) && IsHex(s[i + 2])) {
      out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const markup::LinkKind kind = markup::kLinkKinds[data[0] % std::size(markup::kLinkKinds)].kind;
  std::vector<std::string_view> fields;
  for (std::size_t from = 0;;) {
    const std::size_t nul = input.find('\0', from);
    fields.push_back(input.substr(from, nul == std::string_view::npos ? std::string_view::npos : nul - from));
    if (nul == std::string_view::npos) break;
    from = nul + 1;
  }
  fields.resize(4);
  const markup::LinkFields link{fields[0], kind, fields[1], fields[2], fields[3]};

  const std::string a = markup::LinkMarkup(link);
  Check(a.rfind("<a href=\"", 0) == 0 && a.size() >= 13 && a.compare(a.size() - 4, 4, "</a>") == 0);
  // The href stays within its quotes.
  const std::string href = markup::LinkHref(link.address, kind);
  const std::string quoted = markup::EscapeText(href);
  Check(a.compare(9, quoted.size(), quoted) == 0 && a[9 + quoted.size()] == '"');
  if (kind == markup::LinkKind::kFile) CheckEncoded(href);

  // Encoding everything but the unreserved bytes decodes back to the input.
  const std::string all = markup::PercentEncode(input, {});
  CheckEncoded(all);
  Check(Decoded(all) == input);

  if (const auto address = markup::AddressIn(input)) {
    Check(!address->empty() && address->data() >= input.data() &&
          address->data() + address->size() <= input.data() + input.size());
    markup::KindOfAddress(*address, kind);
  }
  return 0;
}
