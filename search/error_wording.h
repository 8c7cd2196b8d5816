#pragma once
// Why a regular expression did not compile, in the interface's language: the
// errors people make by hand in Russian, anything rarer as PCRE2 says it.
#include <string>
#include <string_view>

namespace search {

// The wording for PCRE2's compile error `code`; `pcre2_text` (PCRE2's own
// message) when the table has none.
std::string ErrorWording(int code, std::string_view pcre2_text);

}  // namespace search
