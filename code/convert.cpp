#include "code/convert.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "encoding/ascii.h"
#include "markup/escape.h"
#include "platform/line_store.h"

namespace code {

namespace {

constexpr std::array<unsigned char, 256> BuildLowerTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(encoding::LowerAscii(static_cast<char>(c)));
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
      longest_ = std::max(longest_, k.size());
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

  // No longer run of bytes can be an entry.
  std::size_t Longest() const { return longest_; }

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
  std::size_t longest_ = 0;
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

// Appends [begin, end) to out with every run of non-delimiter bytes that is a
// keyword wrapped in tags. Bolding one word never makes or unmakes another:
// the tags hold no delimiter and no entry holds "<" or ">", so a bolded word is
// never matched again and its neighbours keep their edges. The text's ends
// count as delimiters, and so does a line's LF, so a text can be bolded line
// by line.
void AppendBolded(std::string& out, const char* begin, const char* end, const KeywordMatcher& matcher) {
  const char* copied = begin;  // bytes before this are in out
  const char* p = begin;
  while (p < end) {
    while (p < end && IsKeywordDelimiter(*p)) ++p;
    const char* start = p;
    while (p < end && !IsKeywordDelimiter(*p)) ++p;
    if (p == start || !matcher.Matches(start, static_cast<std::size_t>(p - start))) continue;
    out.append(copied, start);
    out.append("<b>");
    out.append(start, p);
    out.append("</b>");
    copied = p;
  }
  out.append(copied, end);
}

std::string BoldRuns(std::string_view text, const KeywordMatcher& matcher) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  AppendBolded(out, text.data(), text.data() + text.size(), matcher);
  return out;
}

constexpr std::string_view kBreak = "<br/>";
constexpr std::string_view kIndent = "&nbsp;&nbsp;";

std::size_t LeadingSpaces(const char* line, const char* end) {
  const char* p = line;
  while (p < end && *p == ' ') ++p;
  return static_cast<std::size_t>(p - line);
}

void AppendIndent(std::string& out, std::size_t spaces) {
  for (std::size_t s = 0; s < spaces; ++s) out.append(kIndent);
}

const char* LineEnd(const char* line, const char* end) {
  const void* lf = std::memchr(line, '\n', static_cast<std::size_t>(end - line));
  return lf ? static_cast<const char*>(lf) : end;
}

// Bolds, breaks and indents the lines of an escaped piece of text that ends
// right after an LF or at the end of the text. Each line gets what the
// separate steps would give it: it is bolded on its own (its LF is a
// delimiter), and by the time it would be indented it ends with "<br/>", so a
// line of spaces only is indented too.
void AppendConvertedLines(std::string& out, std::string_view escaped, const KeywordMatcher& matcher) {
  const char* const end = escaped.data() + escaped.size();
  for (const char* line = escaped.data(); line < end;) {
    const char* eol = LineEnd(line, end);
    const std::size_t spaces = LeadingSpaces(line, eol);
    if (line + spaces < eol || eol < end) AppendIndent(out, spaces);
    AppendBolded(out, line, eol, matcher);
    if (eol == end) break;
    out.append(kBreak);
    out.push_back('\n');
    line = eol + 1;
  }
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

std::string BoldKeywords(std::string_view text, Language language) { return BoldRuns(text, MatcherOf(language)); }

std::string MarkLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  const char* const end = text.data() + text.size();
  for (const char* line = text.data(); line < end;) {
    const char* eol = LineEnd(line, end);
    out.append(line, eol);
    if (eol == end) break;
    out.append(kBreak);
    out.push_back('\n');
    line = eol + 1;
  }
  return out;
}

std::string IndentLeadingSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  const char* const end = text.data() + text.size();
  for (const char* line = text.data(); line < end;) {
    const char* eol = LineEnd(line, end);
    const std::size_t spaces = LeadingSpaces(line, eol);
    // A line of spaces only has no byte at which the prefix would be put in.
    if (line + spaces < eol) AppendIndent(out, spaces);
    const char* next = eol < end ? eol + 1 : end;
    out.append(line, next);
    line = next;
  }
  return out;
}

std::string ConvertCode(std::string_view text, Language language) {
  // The text goes through in pieces of whole lines, so that the escaped copy
  // of each stays in the cache and no escaped copy of the whole is made.
  constexpr std::size_t kPiece = 1 << 16;
  const KeywordMatcher& matcher = MatcherOf(language);
  std::string out;
  out.reserve(text.size() * 2);
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t to = text.size();
    if (text.size() - from > kPiece) {
      const std::size_t lf = text.find('\n', from + kPiece);
      if (lf != std::string_view::npos) to = lf + 1;
    }
    AppendConvertedLines(out, EscapeCode(text.substr(from, to - from)), matcher);
    from = to;
  }
  return out;
}

CodeStream::CodeStream(Language language, Write write) : language_(language), write_(std::move(write)) {}

void CodeStream::Feed(std::string_view bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  if (skip_lf_ && p < end) {
    skip_lf_ = false;
    if (*p == '\n') ++p;
  }
  while (p < end) {
    line_open_ = true;
    if (leading_) {
      const char* q = p;
      while (q < end && *q == ' ') ++q;
      spaces_ += static_cast<std::uint64_t>(q - p);
      p = q;
      if (p == end) break;
      if (*p != '\n' && *p != '\r') {
        PutIndent();
        leading_ = false;
      }
    }
    // A long line is taken a part at a time.
    const char* const stop = end - p > static_cast<std::ptrdiff_t>(kPiece / 4) ? p + kPiece / 4 : end;
    const char* eol = p;
    while (eol < stop && *eol != '\n' && *eol != '\r') ++eol;
    if (eol > p) {
      markup::AppendEscaped(held_, std::string_view(p, static_cast<std::size_t>(eol - p)));
      if (held_.size() >= kPiece) BoldHeld(false);
    }
    if (eol == stop) {
      p = eol;
      continue;
    }
    EndLine();
    p = eol + 1;
    if (*eol == '\r') {
      if (p == end) skip_lf_ = true;  // an LF at the next piece's start belongs to this line end
      else if (*p == '\n') ++p;
    }
  }
  Drain(kPiece);
}

void CodeStream::Finish() {
  if (line_open_) EndLine();
  Drain(0);
}

void CodeStream::PutIndent() {
  // Two &nbsp; for each space, then the spaces: written a block at a time,
  // as a line of spaces may be longer than memory allows.
  for (const std::string_view unit : {kIndent, std::string_view(" ")}) {
    for (std::uint64_t left = spaces_; left > 0;) {
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, kPiece / unit.size()));
      // Doubled in place: reserved first, so the copy never moves.
      const std::size_t from = out_.size();
      out_.reserve(from + n * unit.size());
      out_.append(unit);
      for (std::size_t have = 1; have < n;) {
        const std::size_t more = std::min(have, n - have);
        out_.append(out_, from, more * unit.size());
        have += more;
      }
      left -= n;
      Drain(kPiece);
    }
  }
  spaces_ = 0;
}

void CodeStream::BoldHeld(bool line_ends) {
  const KeywordMatcher& matcher = MatcherOf(language_);
  const char* start = held_.data();
  const char* const end = start + held_.size();
  if (long_run_) {
    // The rest of a run already written, too long to be a keyword.
    while (start < end && !IsKeywordDelimiter(*start)) ++start;
    out_.append(static_cast<const char*>(held_.data()), start);
    long_run_ = start == end && !line_ends;
  }
  const char* cut = end;
  if (!line_ends) {
    // A run that reaches the end may go on in the next bytes: it waits, unless
    // it is already too long to be a keyword.
    while (cut > start && !IsKeywordDelimiter(cut[-1])) --cut;
    if (static_cast<std::size_t>(end - cut) > matcher.Longest()) {
      long_run_ = true;
      cut = end;
    }
  }
  AppendBolded(out_, start, cut, matcher);  // a tail too long is no keyword here either
  held_.erase(0, static_cast<std::size_t>(cut - held_.data()));
  Drain(kPiece);
}

void CodeStream::EndLine() {
  if (leading_) PutIndent();
  BoldHeld(true);
  out_.append(kBreak);
  out_.push_back('\n');
  leading_ = true;
  line_open_ = false;
  Drain(kPiece);
}

void CodeStream::Drain(std::size_t keep_below) {
  if (out_.size() < keep_below || out_.empty()) return;
  write_(out_);
  out_.clear();
}

}  // namespace code
