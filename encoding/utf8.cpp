#include "encoding/utf8.h"

#include <cstdint>
#include <cstring>

namespace encoding {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;

// The length of the character at s[i], or 0: out of the fast loops, which
// meet it seldom and run quicker without it inlined.
[[gnu::noinline]] std::size_t LengthAt(std::string_view s, std::size_t i) { return NextChar(s, i).length; }

std::uint64_t EightBytes(const char* s) {
  std::uint64_t word;
  std::memcpy(&word, s, 8);
  return word;
}

// Eight bytes of ASCII without a tab, for the counts' fast path.
bool PlainAscii(const char* s) {
  const std::uint64_t word = EightBytes(s);
  const std::uint64_t tabs = word ^ (kOnes * '\t');  // a zero byte where a tab was
  return !(word & kHigh) && !((tabs - kOnes) & ~tabs & kHigh);
}

// Counts characters, or columns when `tab_width` is not 0. A selection may
// be a page of 50 MB: ASCII goes eight bytes a step, Russian letters a pair.
std::size_t Count(std::string_view text, std::size_t tab_width) {
  const std::size_t n = text.size();
  std::size_t count = 0, i = 0;
  while (i < n) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c == '\t' && tab_width) {
        count = (count / tab_width + 1) * tab_width;
        ++i;
        continue;
      }
      ++count;
      ++i;
      // Markup comes in runs of ASCII: eight bytes a step.
      while (n - i >= 8 && PlainAscii(text.data() + i)) {
        count += 8;
        i += 8;
      }
    } else if (IsTwoByteChar(text, i)) {
      ++count;
      i += 2;
    } else {
      const std::size_t length = LengthAt(text, i);
      ++count;
      i += length ? length : 1;
    }
  }
  return count;
}

}  // namespace

std::size_t PutUtf8(char32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

bool IsValidUtf8(std::string_view bytes) {
  // Every page that is opened passes here: the common cases, ASCII and
  // two-byte letters, take the fewest steps.
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      // Markup comes in runs of ASCII: eight bytes at a time.
      while (n - i >= 8 && !(EightBytes(bytes.data() + i) & kHigh)) i += 8;
      while (i < n && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
      continue;
    }
    if (IsTwoByteChar(bytes, i)) {
      i += 2;
      continue;
    }
    const std::size_t length = LengthAt(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::size_t CountChars(std::string_view utf8) { return Count(utf8, 0); }

std::size_t CountColumns(std::string_view line_start, std::size_t tab_width) {
  return Count(line_start, tab_width ? tab_width : 1);
}

}  // namespace encoding
