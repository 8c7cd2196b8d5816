// Telling which encoding a file's bytes are in.
#include <algorithm>
#include <array>

#include "encoding/ascii.h"
#include "encoding/code_page_tables.h"
#include "encoding/encoding.h"
#include "encoding/utf8.h"

namespace encoding {

namespace {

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
  char before = ' ';
  // Whether the word that ends here reads.
  auto word_reads = [&] { return length < 2 || vowel || (first_capital && !small_after); };
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f') return std::nullopt;
      if (length > 0 && (IsAsciiLetter(c) || !word_reads())) return std::nullopt;
      length = 0;
      before = c;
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
    before = c;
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
