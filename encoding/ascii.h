#pragma once
// ASCII letters and their case. Tag and attribute names, charset labels and
// program keywords compare without case in ASCII only: 'A'..'Z' to 'a'..'z',
// every other byte (UTF-8's too) as it is, so a lower-cased text keeps its
// length and positions. No wx header.
#include <cstddef>
#include <string>
#include <string_view>

namespace encoding {

constexpr bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || IsAsciiUpper(c); }
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

constexpr char LowerAscii(char c) { return IsAsciiUpper(c) ? static_cast<char>(c + ('a' - 'A')) : c; }

inline std::string LowerAscii(std::string_view s) {
  std::string lower(s);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

// Whether `text` from `at` begins with `lower` (given in small letters), in any case.
constexpr bool StartsWithNoCase(std::string_view text, std::string_view lower, std::size_t at = 0) {
  if (at > text.size() || text.size() - at < lower.size()) return false;
  for (std::size_t i = 0; i < lower.size(); ++i)
    if (LowerAscii(text[at + i]) != lower[i]) return false;
  return true;
}

// Whether `text` is `lower` (given in small letters), in any case.
constexpr bool EqualsNoCase(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() && StartsWithNoCase(text, lower);
}

// Where `lower` (given in small letters) first comes in `text` at or after
// `from`, in any case; npos when nowhere.
constexpr std::size_t FindNoCase(std::string_view text, std::string_view lower, std::size_t from = 0) {
  for (std::size_t i = from; i <= text.size() && text.size() - i >= lower.size(); ++i)
    if (StartsWithNoCase(text, lower, i)) return i;
  return std::string_view::npos;
}

}  // namespace encoding
