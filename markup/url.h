#pragma once
// Percent-encoding of the bytes an address cannot hold as they are: one loop
// for every kind of address, each saying which bytes it keeps.
#include <string>
#include <string_view>

namespace markup {

struct UrlKeep {
  std::string_view also;   // kept besides letters, digits and "-._~"
  bool non_ascii = false;  // bytes 0x80-0xFF kept (other alphabets, as UTF-8)
  bool escapes = false;    // "%" with two hex digits after it kept as written
};

// `s` with every byte `keep` does not keep written as %XX, upper-case hex
// ("a b" gives "a%20b").
std::string PercentEncode(std::string_view s, const UrlKeep& keep);

// A relative or file address as the page may hold it: spaces, quotes, angle
// brackets and the like encoded; "/", "?", "#", the delimiters of a query,
// escapes already written and letters of any alphabet kept, so that the page
// stays readable ("img/фото 1.png" gives "img/фото%201.png"). Browsers send
// such letters as UTF-8 whatever the page's own encoding.
std::string EncodeFileAddress(std::string_view address);

}  // namespace markup
