#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "encoding/encoding.h"

namespace encoding {

namespace {

// The upper halves of the code pages (0x00..0x7F is ASCII in all three).
// windows-1251; 0x98 is unassigned and stands for U+0098
const std::array<char16_t, 128> kWindows1251 = {{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
}};

// KOI8-R
const std::array<char16_t, 128> kKoi8R = {{
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524,  // 80
    0x252C, 0x2534, 0x253C, 0x2580, 0x2584, 0x2588, 0x258C, 0x2590,  // 88
    0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248,  // 90
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7,  // 98
    0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556,  // A0
    0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E,  // A8
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565,  // B0
    0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9,  // B8
    0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433,  // C0
    0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E,  // C8
    0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432,  // D0
    0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A,  // D8
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413,  // E0
    0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E,  // E8
    0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412,  // F0
    0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,  // F8
}};

// CP866 (the DOS code page)
const std::array<char16_t, 128> kCp866 = {{
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 80
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 88
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 90
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 98
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // A0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // E0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // E8
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,  // F8
}};

const std::array<char16_t, 128>& UpperHalf(Encoding e) {
  switch (e) {
    case Encoding::Koi8R: return kKoi8R;
    case Encoding::Cp866: return kCp866;
    default: return kWindows1251;
  }
}

// Every code point of the three tables lies below this.
constexpr char32_t kInverseSize = 0x2600;

// A code point's byte in a code page, 0 where it has none (U+0000 is ASCII).
class Inverse {
 public:
  explicit Inverse(const std::array<char16_t, 128>& upper) : byte_{} {
    for (unsigned b = 0; b < 128; ++b) byte_[upper[b]] = static_cast<unsigned char>(0x80 + b);
  }
  unsigned char operator[](char32_t cp) const { return cp < kInverseSize ? byte_[cp] : 0; }

 private:
  std::array<unsigned char, kInverseSize> byte_;
};

const Inverse& InverseOf(Encoding e) {
  static const Inverse windows1251(kWindows1251), koi8r(kKoi8R), cp866(kCp866);
  switch (e) {
    case Encoding::Koi8R: return koi8r;
    case Encoding::Cp866: return cp866;
    default: return windows1251;
  }
}

// The UTF-8 form of each upper-half byte, made once per code page.
struct Utf8Form {
  char bytes[3];
  unsigned char length;
};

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

using Utf8Forms = std::array<Utf8Form, 128>;

Utf8Forms MakeForms(const std::array<char16_t, 128>& upper) {
  Utf8Forms forms{};
  for (unsigned b = 0; b < 128; ++b) forms[b].length = static_cast<unsigned char>(PutUtf8(upper[b], forms[b].bytes));
  return forms;
}

const Utf8Forms& FormsOf(Encoding e) {
  static const Utf8Forms windows1251 = MakeForms(kWindows1251), koi8r = MakeForms(kKoi8R), cp866 = MakeForms(kCp866);
  switch (e) {
    case Encoding::Koi8R: return koi8r;
    case Encoding::Cp866: return cp866;
    default: return windows1251;
  }
}

// The character that starts at s[i], with its length; length 0 where the
// bytes there are not well-formed UTF-8: no overlong forms, no surrogates,
// nothing past U+10FFFF.
struct Char {
  char32_t cp;
  std::size_t length;
};

Char NextChar(const unsigned char* s, std::size_t n, std::size_t i) {
  const unsigned char c = s[i];
  if (c < 0x80) return {c, 1};
  std::size_t len;
  unsigned char lo = 0x80, hi = 0xBF;
  char32_t cp;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    cp = c & 0x0F;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    cp = c & 0x07;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return {0, 0};
  }
  if (n - i < len || s[i + 1] < lo || s[i + 1] > hi) return {0, 0};
  for (std::size_t k = 1; k < len; ++k) {
    if (k > 1 && (s[i + k] < 0x80 || s[i + k] > 0xBF)) return {0, 0};
    cp = (cp << 6) | (s[i + k] & 0x3F);
  }
  return {cp, len};
}

void AppendReference(std::string& out, char32_t cp) {
  out += "&#";
  out += std::to_string(static_cast<unsigned long>(cp));
  out += ';';
}

// How often each letter а..я comes in Russian prose, in hundredths of a
// percent; ё after them.
constexpr std::array<int, 33> kLetterWeight = {801, 159, 454, 170,  298, 845, 94,  165, 735, 121, 349,
                                               440, 321, 670, 1097, 281, 473, 547, 626, 262, 26,  97,
                                               48,  144, 73,  36,   4,   190, 174, 32,  64,  201, 4};

int LetterWeight(char16_t cp) {
  if (cp >= 0x0430 && cp <= 0x044F) return kLetterWeight[cp - 0x0430];
  if (cp == 0x0451) return kLetterWeight[32];
  // Capitals count a quarter: prose has few of them, and a text read in the
  // wrong code page of the three often turns its small letters into capitals.
  if (cp >= 0x0410 && cp <= 0x042F) return kLetterWeight[cp - 0x0410] / 4;
  if (cp == 0x0401) return kLetterWeight[32] / 4;
  return 0;
}

// The code page in which the bytes read most like Russian prose, when it is
// clearly ahead of the other two.
std::optional<Encoding> ByLetters(std::string_view bytes) {
  // A megabyte tells as much as the whole of a big file.
  bytes = bytes.substr(0, std::size_t{1} << 20);
  std::array<std::size_t, 128> count{};
  std::size_t high = 0;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80) {
      ++count[b - 0x80];
      ++high;
    }
  }
  // Too few to tell from: a word or two, or a stray sign.
  if (high < 16) return std::nullopt;
  constexpr Encoding kPages[] = {Encoding::Windows1251, Encoding::Koi8R, Encoding::Cp866};
  std::array<std::size_t, 3> score{};
  for (std::size_t p = 0; p < 3; ++p)
    for (unsigned b = 0; b < 128; ++b)
      score[p] += count[b] * static_cast<std::size_t>(LetterWeight(UpperHalf(kPages[p])[b]));
  const std::size_t best = static_cast<std::size_t>(std::max_element(score.begin(), score.end()) - score.begin());
  std::size_t second = 0;
  for (std::size_t p = 0; p < 3; ++p)
    if (p != best) second = std::max(second, score[p]);
  // Prose averages over 500 per letter in its own code page, and a wrong
  // code page or other text far less.
  if (score[best] < 300 * high || score[best] < 2 * second) return std::nullopt;
  return kPages[best];
}

bool IsRussianLower(char16_t cp) { return (cp >= 0x0430 && cp <= 0x044F) || cp == 0x0451; }
bool IsRussianUpper(char16_t cp) { return (cp >= 0x0410 && cp <= 0x042F) || cp == 0x0401; }
bool IsVowel(char16_t cp) {
  // а е ё и о у ы э ю я, small or capital
  return std::u16string_view(u"аеёиоуыэюяАЕЁИОУЫЭЮЯ").find(cp) != std::u16string_view::npos;
}
bool IsAsciiLetter(unsigned char b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }

// How well a few bytes read as Russian words in a code page: the letters'
// weight (LetterWeight), or nothing when they do not read as words at all.
// They read when
//  - every byte from 0x80 up is a Russian letter (а..я, ё or a capital);
//  - each word, a run of such letters, is in small letters, in capitals, or
//    a capital and then small letters, has ъ, ь and ы only after a consonant
//    (so never first), and,
//    unless it is all capitals (an abbreviation: "СССР"), has a vowel when it
//    has two letters or more (Latin-1 "äöü" is "дць" in windows-1251);
//  - no word runs on into a Latin letter (Latin-1 "café", "Größe");
//  - there are no control bytes but tab, line ends and form feed.
// A page in the wrong one of the three code pages mostly breaks one of these:
// windows-1251 "Коротко" is "йНПНРКН" in KOI8-R and box lines in CP866.
std::optional<std::size_t> WordsScore(std::string_view bytes, Encoding page) {
  const std::array<char16_t, 128>& upper = UpperHalf(page);
  std::size_t score = 0;
  // The word being read: its length, whether it began with a capital, and
  // which cases came after its first letter.
  std::size_t length = 0;
  bool first_capital = false, small_after = false, capital_after = false, vowel = false;
  char16_t previous = 0;  // the word's last letter, small
  unsigned char before = ' ';
  // Whether the word that ends here reads.
  auto word_reads = [&] { return length < 2 || vowel || (first_capital && !small_after); };
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f') return std::nullopt;
      if (length > 0 && (IsAsciiLetter(b) || !word_reads())) return std::nullopt;
      length = 0;
      before = b;
      continue;
    }
    const char16_t cp = upper[b - 0x80];
    const bool small = IsRussianLower(cp);
    if (!small && !IsRussianUpper(cp)) return std::nullopt;
    const char16_t lower = small ? cp : (cp == 0x0401 ? char16_t{0x0451} : static_cast<char16_t>(cp + 0x20));
    const bool sign = lower == u'ъ' || lower == u'ь' || lower == u'ы';
    if (sign && (length == 0 || IsVowel(previous) || previous == u'й' || previous == u'ъ' || previous == u'ь'))
      return std::nullopt;
    previous = lower;
    if (length == 0) {
      if (IsAsciiLetter(before)) return std::nullopt;
      first_capital = !small;
      small_after = capital_after = vowel = false;
    } else {
      (small ? small_after : capital_after) = true;
      if (capital_after && (small_after || !first_capital)) return std::nullopt;
    }
    ++length;
    vowel = vowel || IsVowel(cp);
    score += static_cast<std::size_t>(LetterWeight(cp));
    before = b;
  }
  if (length > 0 && !word_reads()) return std::nullopt;
  return score;
}

// The code page in which a few letters read as Russian words, when it is the
// only one they read in, or reads clearly better than the others. Two letters
// at least: one letter may be anything (a no-break space in Latin-1 is
// CP866's "а").
std::optional<Encoding> ByWords(std::string_view bytes) {
  bytes = bytes.substr(0, std::size_t{1} << 20);
  std::size_t high = 0;
  for (const char c : bytes) high += static_cast<unsigned char>(c) >= 0x80;
  if (high < 2) return std::nullopt;
  constexpr Encoding kPages[] = {Encoding::Windows1251, Encoding::Koi8R, Encoding::Cp866};
  std::optional<Encoding> best;
  std::size_t best_score = 0, second = 0;
  for (const Encoding page : kPages) {
    const std::optional<std::size_t> score = WordsScore(bytes, page);
    if (!score) continue;
    if (!best || *score > best_score) {
      second = best ? best_score : 0;
      best = page;
      best_score = *score;
    } else {
      second = std::max(second, *score);
    }
  }
  // Words all in small letters in windows-1251 are all capitals in KOI8-R
  // and the other way round: both read, and the letters' weights decide,
  // which counts capitals a quarter (prose has few of them).
  if (best && best_score < 2 * second) return std::nullopt;
  return best;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  // Every page that is opened passes here: the common cases, ASCII and
  // two-byte letters, take the fewest steps.
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      // Markup comes in runs of ASCII: eight bytes at a time.
      std::uint64_t word;
      while (n - i >= 8 && (std::memcpy(&word, s + i, 8), !(word & 0x8080808080808080ULL))) i += 8;
      while (i < n && s[i] < 0x80) ++i;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF && n - i >= 2 && (s[i + 1] & 0xC0) == 0x80) {
      i += 2;
      continue;
    }
    const std::size_t length = NextChar(s, n, i).length;
    if (length == 0) return false;
    i += length;
  }
  return true;
}

namespace {

// Eight bytes of ASCII without a tab, for the counts' fast path.
bool PlainAscii(const unsigned char* s) {
  std::uint64_t word;
  std::memcpy(&word, s, 8);
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
  const std::uint64_t tabs = word ^ (kOnes * '\t');  // a zero byte where a tab was
  return !(word & kHigh) && !((tabs - kOnes) & ~tabs & kHigh);
}

// Counts characters, or columns when `tab_width` is not 0. A selection may
// be a page of 50 MB: ASCII goes eight bytes a step, Russian letters a pair.
std::size_t Count(std::string_view text, std::size_t tab_width) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t count = 0, i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      if (c == '\t' && tab_width) {
        count = (count / tab_width + 1) * tab_width;
        ++i;
        continue;
      }
      ++count;
      ++i;
      // Markup comes in runs of ASCII: eight bytes a step.
      while (n - i >= 8 && PlainAscii(s + i)) {
        count += 8;
        i += 8;
      }
    } else if (c >= 0xC2 && c <= 0xDF && n - i >= 2 && (s[i + 1] & 0xC0) == 0x80) {
      // Russian letters: two bytes each.
      ++count;
      i += 2;
    } else {
      const std::size_t length = NextChar(s, n, i).length;
      ++count;
      i += length ? length : 1;
    }
  }
  return count;
}

}  // namespace

std::size_t CountChars(std::string_view utf8) { return Count(utf8, 0); }

std::size_t CountColumns(std::string_view line_start, std::size_t tab_width) {
  return Count(line_start, tab_width ? tab_width : 1);
}

const char* Name(Encoding e) {
  switch (e) {
    case Encoding::Utf8: return "UTF-8";
    case Encoding::Windows1251: return "windows-1251";
    case Encoding::Koi8R: return "KOI8-R";
    case Encoding::Cp866: return "CP866";
    case Encoding::Bytes: return "байты";
  }
  return "";
}

bool IsCodePage(Encoding e) { return e == Encoding::Windows1251 || e == Encoding::Koi8R || e == Encoding::Cp866; }

std::string Decode(std::string_view bytes, Encoding e) {
  if (!IsCodePage(e)) return std::string(bytes);
  const Utf8Forms& forms = FormsOf(e);
  std::size_t length = bytes.size();
  for (const char c : bytes)
    if (c & 0x80) length += forms[static_cast<unsigned char>(c) - 0x80].length - 1;
  std::string text(length, '\0');
  char* out = text.data();
  for (const char c : bytes) {
    if (!(c & 0x80)) {
      *out++ = c;
      continue;
    }
    const Utf8Form& form = forms[static_cast<unsigned char>(c) - 0x80];
    for (unsigned k = 0; k < form.length; ++k) *out++ = form.bytes[k];
  }
  return text;
}

std::string Encode(std::string_view utf8, Encoding e) {
  if (!IsCodePage(e)) return std::string(utf8);
  const Inverse& inverse = InverseOf(e);
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  std::string bytes;
  bytes.reserve(n);
  for (std::size_t i = 0; i < n;) {
    if (s[i] < 0x80) {
      bytes.push_back(static_cast<char>(s[i++]));
      continue;
    }
    // Russian letters, two bytes each, straight to their byte.
    if (s[i] >= 0xC2 && s[i] <= 0xDF && n - i >= 2 && (s[i + 1] & 0xC0) == 0x80) {
      if (const unsigned char b = inverse[static_cast<char32_t>(((s[i] & 0x1F) << 6) | (s[i + 1] & 0x3F))]) {
        bytes.push_back(static_cast<char>(b));
        i += 2;
        continue;
      }
    }
    const Char c = NextChar(s, n, i);
    if (c.length == 0) {
      bytes.push_back(static_cast<char>(s[i++]));
      continue;
    }
    if (const unsigned char b = inverse[c.cp]) bytes.push_back(static_cast<char>(b));
    else AppendReference(bytes, c.cp);
    i += c.length;
  }
  return bytes;
}

std::optional<std::string> Fit(std::string_view text, Encoding e) {
  if (!IsCodePage(e)) return std::nullopt;
  const Inverse& inverse = InverseOf(e);
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  // Mostly everything fits: nothing is copied until something does not.
  std::size_t i = 0;
  while (i < n) {
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    const Char c = NextChar(s, n, i);
    if (c.length == 0 || !inverse[c.cp]) break;
    i += c.length;
  }
  if (i == n) return std::nullopt;
  const Utf8Forms& forms = FormsOf(e);
  std::string fit(text.substr(0, i));
  while (i < n) {
    if (s[i] < 0x80) {
      fit.push_back(static_cast<char>(s[i++]));
      continue;
    }
    const Char c = NextChar(s, n, i);
    if (c.length == 0) {
      const Utf8Form& form = forms[s[i++] - 0x80];
      fit.append(form.bytes, form.length);
    } else {
      if (inverse[c.cp]) fit.append(text.substr(i, c.length));
      else AppendReference(fit, c.cp);
      i += c.length;
    }
  }
  return fit;
}

std::optional<Encoding> FromCharset(std::string_view label) {
  // The labels browsers know for the three, and a few that old pages use.
  struct Label {
    const char* name;
    Encoding encoding;
  };
  static const Label kLabels[] = {
      {"windows-1251", Encoding::Windows1251},
      {"cp1251", Encoding::Windows1251},
      {"x-cp1251", Encoding::Windows1251},
      {"win-1251", Encoding::Windows1251},
      {"windows1251", Encoding::Windows1251},
      {"koi8-r", Encoding::Koi8R},
      {"koi8_r", Encoding::Koi8R},
      {"koi8r", Encoding::Koi8R},
      {"koi8", Encoding::Koi8R},
      {"koi", Encoding::Koi8R},
      {"cskoi8r", Encoding::Koi8R},
      {"cp866", Encoding::Cp866},
      {"ibm866", Encoding::Cp866},
      {"866", Encoding::Cp866},
      {"csibm866", Encoding::Cp866},
  };
  std::string lower(label);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  for (const Label& l : kLabels)
    if (lower == l.name) return l.encoding;
  return std::nullopt;
}

Encoding Detect(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return Encoding::Utf8;
  // A byte-order mark says UTF-8, whatever a tag says: such a page is not
  // one of the code pages, and is shown as the bytes it is.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return Encoding::Bytes;
  if (const std::optional<Encoding> declared = FromCharset(DeclaredCharset(bytes.substr(0, 4096)))) return *declared;
  // Many letters: which code page reads most like Russian prose. A few (a
  // title, a word), or letters that do not settle it: which one reads as words.
  if (const std::optional<Encoding> by_letters = ByLetters(bytes)) return *by_letters;
  return ByWords(bytes).value_or(Encoding::Bytes);
}

}  // namespace encoding
