#pragma once
// Finding text in a document's bytes: a literal, a whole word or a regular
// expression (PCRE2), with or without case, over UTF-8 that may hold invalid
// sequences and NUL. Offsets are byte offsets from 0 into the text searched;
// nothing here copies the text.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace search {

struct Options {
  bool match_case = false;
  bool whole_word = false;
  bool regex = false;
};

struct Match {
  std::size_t from = 0, to = 0;
  bool operator==(const Match& o) const { return from == o.from && to == o.to; }
};

// How a search ended.
enum class Outcome {
  kFound,
  kNone,
  kTooComplex,  // the pattern hit the match limit: the page is too big for it
};

struct Found {
  Outcome outcome = Outcome::kNone;
  Match match;
};

// A compiled pattern. An empty pattern, or one that does not compile, finds
// nothing; Error() says why it did not compile.
class Pattern {
 public:
  Pattern(std::string_view text, const Options& options);
  ~Pattern();
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;

  bool Valid() const { return code_ != nullptr; }
  const std::string& Error() const { return error_; }
  bool IsRegex() const { return regex_; }

  // The first match that starts at or after `from` and ends by `end` (text
  // before `from` and after `end` still counts for word edges and look-around).
  // An empty match at `from` is skipped when `skip_empty_at_from`: the caller
  // has just found it there.
  Found Next(std::string_view text, std::size_t from, std::size_t end, bool skip_empty_at_from = false) const;
  // The last match that starts at or after `begin` and before `before`, and ends by `end`.
  Found Previous(std::string_view text, std::size_t begin, std::size_t before, std::size_t end) const;

  // The replacement for the last match Next or Previous found in `text`: in a
  // regular expression $0-$9 stand for the groups and $$ for "$"; otherwise,
  // or for any other "$", the replacement is taken as it is.
  std::string Expand(std::string_view text, std::string_view replacement) const;

  struct Step;  // one call of the matcher, for Counter
  Step Advance(std::string_view text, std::size_t from, std::size_t limit, std::size_t end, bool after_empty) const;

 private:
  // Runs the matcher at `from` on text[0, subject_end).
  int Run(std::string_view text, std::size_t subject_end, std::size_t from, std::uint32_t flags) const;

  struct Code;
  Code* code_ = nullptr;
  std::string error_;
  bool regex_ = false;
};

// One step of walking a range match by match: what the matcher found
// starting at `from` without reading past `limit`.
struct Pattern::Step {
  enum Kind { kMatch, kNone, kMore, kTooComplex } kind;
  Match match;         // kMatch
  std::size_t resume;  // kMore: where to go on once more text may be read
};

// Every match in a range, found a slice at a time so that a big page never
// stops the window: Run goes on for a while and returns whether it is done.
// The matches' starts are kept, so that the n-th match is known at once. It
// also finds, on its way, the first match and the first that starts at or
// after `wanted`: a search as the pattern is typed is that, without a wait.
class Counter {
 public:
  void Start(std::size_t begin, std::size_t end, std::size_t wanted = SIZE_MAX);
  const std::optional<Match>& First() const { return first_; }
  const std::optional<Match>& Wanted() const { return wanted_match_; }
  // Goes on counting over `text` (the same bytes as at Start) for about `budget`.
  bool Run(const Pattern& pattern, std::string_view text, std::chrono::steady_clock::duration budget);
  bool Done() const { return done_; }
  bool TooComplex() const { return too_complex_; }
  std::size_t Count() const { return starts_.size(); }
  // 1-based place of the match that starts at `from`, 0 when none does.
  std::size_t Ordinal(std::size_t from) const;

 private:
  std::vector<std::uint32_t> starts_;
  std::optional<Match> first_, wanted_match_;
  std::size_t wanted_ = SIZE_MAX;
  std::size_t at_ = 0, end_ = 0;
  std::size_t read_ = 0;  // how far the matcher may read
  bool after_empty_ = false;
  bool done_ = true;
  bool too_complex_ = false;
};

// Replacing every match in [begin, end) of `text`: each match and what goes
// in its place. The bytes between the matches are not copied: they stay.
struct Replacement {
  Outcome outcome = Outcome::kNone;  // kNone: nothing to replace
  std::size_t count = 0;
  struct Piece {
    Match match;
    std::size_t at, length;  // the replacement, in `texts`
  };
  std::vector<Piece> pieces;
  // The replacements one after another; a literal one is there once for all.
  std::string texts;
  std::string_view TextOf(const Piece& p) const { return std::string_view(texts).substr(p.at, p.length); }
};
Replacement ReplaceAll(const Pattern& pattern, std::string_view text, std::size_t begin, std::size_t end,
                       std::string_view replacement);

}  // namespace search
