#pragma once
// The character set of an HTML file that a word processor saved, and its
// conversion to UTF-8. Word processors often write the page's legacy code page
// (windows-1251 for Russian) and say so in a <meta> tag. No wx header.
#include <optional>
#include <string>
#include <string_view>

namespace table {

// Whether `bytes` are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF). A byte-order mark is well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

// The charset named by the first <meta> tag that names one, as
// <meta charset="..."> or <meta content="text/html; charset=...">, in lower
// case; empty when no tag names one.
std::string DeclaredCharset(std::string_view html);

// `bytes` converted from `charset` to UTF-8 by iconv; nothing when iconv does
// not know the charset or a byte sequence is not valid in it.
std::optional<std::string> ConvertToUtf8(std::string_view bytes, const std::string& charset);

// The text as UTF-8 when it is not UTF-8 already and declares a charset that
// converts it; otherwise the bytes unchanged.
std::string ToUtf8IfDeclared(std::string text);
// The same without a copy of a text that stays as it is: nothing then.
std::optional<std::string> Utf8IfDeclared(std::string_view text);

}  // namespace table
