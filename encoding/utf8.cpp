#include "encoding/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

namespace {

#ifdef __SSE2__
// How far sixteen bytes at `p` (from a character start) are ASCII and
// two-byte characters, which is most of a Russian page: 16, or 15 when the
// last byte starts a character that goes on past them; 0 when anything else
// is among them.
std::size_t AsciiAndPairs(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v));
  if (high == 0) return 16;
  // As signed bytes: C2..DF start a pair, 80..BF go on a character.
  const unsigned leads = static_cast<unsigned>(_mm_movemask_epi8(
      _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(-63)), _mm_cmplt_epi8(v, _mm_set1_epi8(-32)))));
  const unsigned tails = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8(-64))));
  // Every byte past ASCII a lead or a tail, and the tails exactly the bytes
  // after the leads.
  if ((leads | tails) != high || tails != ((leads << 1) & 0xFFFF)) return 0;
  return 16 - (leads >> 15);
}
#endif

}  // namespace

std::size_t SkipWellFormed(std::string_view bytes, std::size_t from, std::size_t end) {
  // Every page that is opened and every search passes here: the common
  // cases, ASCII and two-byte letters, take the fewest steps.
  const std::size_t n = bytes.size();
  const char* p = bytes.data();
  std::size_t i = from;
  while (i < end) {
#ifdef __SSE2__
    if (n - i >= 16) {
      const std::size_t ok = AsciiAndPairs(p + i);
      if (ok != 0) {
        i += ok;
        continue;
      }
    }
    // Something else in the next sixteen bytes: a character at a time over them.
    const std::size_t stop = std::min(end, i + 16);
#else
    const std::size_t stop = end;
#endif
    while (i < stop) {
      if (static_cast<unsigned char>(p[i]) < 0x80) {
        // Markup comes in runs of ASCII: eight bytes at a time.
        i += n - i >= 8 && !(EightBytes(p + i) & kHigh) ? 8 : 1;
        continue;
      }
      if (IsTwoByteChar(bytes, i)) {
        i += 2;
        continue;
      }
      const std::size_t length = LengthAt(bytes, i);
      if (length == 0) return i;
      i += length;
    }
  }
  return i;
}

bool IsValidUtf8(std::string_view bytes) { return SkipWellFormed(bytes, 0, bytes.size()) >= bytes.size(); }

std::size_t CountChars(std::string_view utf8) { return Count(utf8, 0); }

std::size_t CountColumns(std::string_view line_start, std::size_t tab_width) {
  return Count(line_start, tab_width ? tab_width : 1);
}

}  // namespace encoding
