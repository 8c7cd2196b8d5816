#include "code/convert.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "markup/escape.h"
#include "platform/line_store.h"

namespace code {

namespace {

constexpr std::array<unsigned char, 256> BuildLowerTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c)
    table[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return table;
}
constexpr std::array<unsigned char, 256> kLower = BuildLowerTable();

unsigned char Lower(char c) { return kLower[static_cast<unsigned char>(c)]; }

// Finds out whether a run of bytes equals a list entry, ASCII case ignored.
// A word is a whole run of non-delimiter bytes, so the question is asked once
// per run; cheap filters on the length and the first byte turn most runs away
// before any hashing.
class KeywordMatcher {
 public:
  explicit KeywordMatcher(KeywordList keywords) {
    std::size_t slots = 16;
    while (slots < keywords.size() * 4) slots *= 2;
    slots_.assign(slots, -1);
    for (std::string_view k : keywords) {
      if (k.empty()) continue;
      std::string lowered(k.size(), '\0');
      for (std::size_t i = 0; i < k.size(); ++i) lowered[i] = static_cast<char>(Lower(k[i]));
      if (k.size() < kLengths) has_length_[k.size()] = true;
      else long_entries_ = true;
      first_bytes_[Lower(k[0])] = true;
      std::size_t slot = Hash(lowered.data(), lowered.size()) & (slots - 1);
      while (slots_[slot] >= 0) {
        if (entries_[static_cast<std::size_t>(slots_[slot])] == lowered) break;  // listed twice
        slot = (slot + 1) & (slots - 1);
      }
      if (slots_[slot] >= 0) continue;
      slots_[slot] = static_cast<int>(entries_.size());
      entries_.push_back(std::move(lowered));
    }
  }

  bool Matches(const char* run, std::size_t n) const {
    if (n < kLengths ? !has_length_[n] : !long_entries_) return false;
    if (!first_bytes_[Lower(run[0])]) return false;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = Hash(run, n) & mask; slots_[slot] >= 0; slot = (slot + 1) & mask) {
      const std::string& e = entries_[static_cast<std::size_t>(slots_[slot])];
      if (e.size() == n && EqualLowered(run, e)) return true;
    }
    return false;
  }

 private:
  static constexpr std::size_t kLengths = 64;

  // FNV-1a over the lowered bytes.
  static std::size_t Hash(const char* s, std::size_t n) {
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ Lower(s[i])) * 16777619u;
    return h;
  }
  static bool EqualLowered(const char* run, const std::string& lowered) {
    for (std::size_t i = 0; i < lowered.size(); ++i)
      if (Lower(run[i]) != static_cast<unsigned char>(lowered[i])) return false;
    return true;
  }

  std::vector<std::string> entries_;  // lowered
  std::vector<int> slots_;            // open addressing: index into entries_, -1 empty
  std::array<bool, kLengths> has_length_{};
  bool long_entries_ = false;
  std::array<bool, 256> first_bytes_{};
};

const KeywordMatcher& MatcherOf(Language language) {
  static const KeywordMatcher pascal(KeywordsOf(Language::kPascal));
  static const KeywordMatcher cpp(KeywordsOf(Language::kCpp));
  static const KeywordMatcher none(KeywordList{});
  switch (language) {
    case Language::kPascal: return pascal;
    case Language::kCpp: return cpp;
    case Language::kNone: break;
  }
  return none;
}

// One pass over the runs of non-delimiter bytes. Bolding one word never makes
// or unmakes another: the tags hold no delimiter and no entry holds "<" or ">",
// so a bolded word is never matched again and its neighbours keep their edges.
std::string BoldRuns(std::string_view text, const KeywordMatcher& matcher) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  const char* const data = text.data();
  const std::size_t n = text.size();
  std::size_t copied = 0;  // bytes of text already in out
  std::size_t i = 0;
  while (i < n) {
    while (i < n && IsKeywordDelimiter(data[i])) ++i;
    const std::size_t start = i;
    while (i < n && !IsKeywordDelimiter(data[i])) ++i;
    if (i == start || !matcher.Matches(data + start, i - start)) continue;
    out.append(data + copied, start - copied);
    out.append("<b>");
    out.append(data + start, i - start);
    out.append("</b>");
    copied = i;
  }
  out.append(data + copied, n - copied);
  return out;
}

}  // namespace

std::string CodeText(std::string_view bytes) {
  linestore::Lines lines = linestore::SplitLines(bytes);
  if (lines.has_lines) lines.joined.push_back('\n');
  return std::move(lines.joined);
}

std::string EscapeCode(std::string_view text) { return markup::EscapeText(text); }

std::string BoldKeywords(std::string_view text, KeywordList keywords) {
  return BoldRuns(text, KeywordMatcher(keywords));
}

std::string BoldKeywords(std::string_view text, Language language) {
  return BoldRuns(text, MatcherOf(language));
}

std::string MarkLineBreaks(std::string_view text) {
  constexpr std::string_view kBreak = "<br/>";
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  std::size_t i = 0;
  while (i < text.size()) {
    const void* lf = std::memchr(text.data() + i, '\n', text.size() - i);
    if (!lf) break;
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data());
    out.append(text.data() + i, at - i);
    out.append(kBreak);
    out.push_back('\n');
    i = at + 1;
  }
  out.append(text.data() + i, text.size() - i);
  return out;
}

std::string IndentLeadingSpaces(std::string_view text) {
  constexpr std::string_view kIndent = "&nbsp;&nbsp;";
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  std::size_t line = 0;
  while (line < text.size()) {
    std::size_t end = text.find('\n', line);
    if (end == std::string_view::npos) end = text.size();
    std::size_t spaces = 0;
    while (line + spaces < end && text[line + spaces] == ' ') ++spaces;
    // A line of spaces only has no byte at which the prefix would be put in.
    if (line + spaces < end)
      for (std::size_t s = 0; s < spaces; ++s) out.append(kIndent);
    const std::size_t next = end < text.size() ? end + 1 : end;
    out.append(text.data() + line, next - line);
    line = next;
  }
  return out;
}

std::string ConvertCode(std::string_view text, Language language) {
  return IndentLeadingSpaces(MarkLineBreaks(BoldKeywords(EscapeCode(text), language)));
}

}  // namespace code
