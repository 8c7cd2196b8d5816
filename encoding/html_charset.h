#pragma once
// The character set of an HTML file that a word processor saved, and its
// conversion to UTF-8. Word processors often write the page's legacy code page
// (windows-1251 for Russian) and say so in a <meta> tag. No wx header.
#include <optional>
#include <string>
#include <string_view>

namespace encoding {

// Whether the text is UTF-8 and which charset it declares are read as the
// editor reads a page (IsValidUtf8, DeclaredCharset).

// `bytes` converted from `charset` (a label, read as CharsetName reads it) to
// UTF-8 by iconv; nothing when iconv does not know the charset or a byte
// sequence is not valid in it.
std::optional<std::string> ConvertToUtf8(std::string_view bytes, const std::string& charset);

// The text as UTF-8 when it is not UTF-8 already and declares a charset that
// converts it; otherwise the bytes unchanged.
std::string ToUtf8IfDeclared(std::string text);
// The same without a copy of a text that stays as it is: nothing then.
std::optional<std::string> Utf8IfDeclared(std::string_view text);

}  // namespace encoding
