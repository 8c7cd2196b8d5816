#pragma once
// What well-formed UTF-8 is (RFC 3629: no overlong forms, no surrogates,
// nothing past U+10FFFF), and characters counted as the editor shows them.
// Every reader of UTF-8 bytes takes its rules from here. No wx header.
#include <cstddef>
#include <string_view>

namespace encoding {

// Whether a byte goes on a character (10xxxxxx) rather than starting one.
constexpr bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A well-formed character at the start of some bytes: its code point and
// length, or length 0 where the bytes there are not one.
struct Utf8Char {
  char32_t cp;
  std::size_t length;
};

// The character that starts at s[i] (i < s.size()).
inline Utf8Char NextChar(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return {c, 1};
  std::size_t length;
  unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range
  char32_t cp;
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    cp = c & 0x0F;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    cp = c & 0x07;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return {0, 0};
  }
  if (s.size() - i < length) return {0, 0};
  const auto second = static_cast<unsigned char>(s[i + 1]);
  if (second < lo || second > hi) return {0, 0};
  for (std::size_t k = 1; k < length; ++k) {
    if (k > 1 && !IsContinuation(s[i + k])) return {0, 0};
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  }
  return {cp, length};
}

// Whether a two-byte character (Cyrillic among them) starts at s[i]: the
// common case after ASCII, which the fast paths take first.
inline bool IsTwoByteChar(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  return c >= 0xC2 && c <= 0xDF && s.size() - i >= 2 && IsContinuation(s[i + 1]);
}

// Writes the UTF-8 form of `cp` (below U+110000) to `out`, which has room
// for 4 bytes; gives its length.
std::size_t PutUtf8(char32_t cp, char* out);

// Whether `bytes` are well-formed UTF-8. A byte-order mark is well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

// Walks well-formed characters from `from` (where a character starts) on
// towards `end`: gives where the first byte that starts none is, or where the
// walk came to at `end` or past it (the last character, or a run of ASCII
// read a block at a time, may reach over `end`, never past the bytes).
std::size_t SkipWellFormed(std::string_view bytes, std::size_t from, std::size_t end);

// Characters in UTF-8 text as the editor shows them: each well-formed
// character counts one, and so does each byte that is not part of one.
std::size_t CountChars(std::string_view utf8);
// The column (from 0) that a line's first bytes reach, counted as CountChars
// does, but a tab goes on to the next multiple of `tab_width`, as it shows.
std::size_t CountColumns(std::string_view line_start, std::size_t tab_width);

}  // namespace encoding
