#pragma once
// The four characters HTML reserves, and their entities.
#include <string>
#include <string_view>

namespace markup {

struct EscapePair {
  std::string_view search;
  std::string_view replacement;
};

// Order matters: "&" goes first, so the "&" that starts each entity made by the
// later pairs is left alone, while every "&" already in the text is escaped.
inline constexpr EscapePair EscapePairs[] = {
    {"&", "&amp;"},
    {">", "&gt;"},
    {"<", "&lt;"},
    {"\"", "&quot;"},
};

// Applies each of EscapePairs once, in order. Everything else (apostrophes,
// tabs, line breaks, non-ASCII bytes, NUL) passes unchanged.
std::string EscapeText(std::string_view text);
// The same appended to `out`; each byte is escaped on its own, so a text cut
// anywhere escapes piece by piece to the same bytes.
void AppendEscaped(std::string& out, std::string_view text);

}  // namespace markup
