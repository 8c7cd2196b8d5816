#pragma once
// Finding text in a document's bytes: a literal, a whole word or a regular
// expression (PCRE2), with or without case, over UTF-8 that may hold invalid
// sequences and NUL. Offsets are byte offsets from 0 into the text searched;
// nothing here copies the text.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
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

using Clock = std::chrono::steady_clock;
inline constexpr Clock::time_point kNoDeadline = Clock::time_point::max();

// How long this thread has run: the time other programs had does not count.
std::chrono::nanoseconds ThreadTime();

// Runs `step`, each time with a deadline `slice` away, until it says it is
// done or this thread has run for `slice`: on a busy machine a slice is not
// cut short by the time other programs had. `step` must make progress each
// time it is called.
bool RunSlice(std::chrono::nanoseconds slice, const std::function<bool(Clock::time_point)>& step);

// How a search ended.
enum class Outcome {
  kFound,
  kNone,
  kTooComplex,   // the pattern hit a limit: the page is too big for it
  kStopped,      // the deadline came first
  kEmptyMatches, // replacing: so many empty matches that the pattern is surely not meant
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
  // before `from` still counts for word edges and look-behind; the text is
  // taken to end at `end`). An empty match at `from` is skipped when
  // `skip_empty_at_from`: the caller has just found it there. kStopped when
  // the deadline passed first.
  Found Next(std::string_view text, std::size_t from, std::size_t end, bool skip_empty_at_from = false,
             Clock::time_point deadline = kNoDeadline) const;
  // The match that a forward search from `begin` finds last before `before`
  // (a match, or a caret as an empty one): matches come in the order of their
  // starts, an empty one before a longer one at the same place.
  Found Previous(std::string_view text, std::size_t begin, Match before, std::size_t end,
                 Clock::time_point deadline = kNoDeadline) const;

  // The replacement for the last match Next or a Walk found in `text`: in a
  // regular expression $0-$9 stand for the groups and $$ for "$"; otherwise,
  // or for any other "$", the replacement is taken as it is.
  std::string Expand(std::string_view text, std::string_view replacement) const;

  struct Step;  // one call of the matcher, for Walk
  class Utf8Known;
  Step Advance(std::string_view text, std::size_t from, std::size_t limit, std::size_t end, bool after_empty,
               Clock::time_point deadline, Utf8Known& known) const;

  struct Code;

 private:
  // Runs the matcher at `from` on text[0, subject_end); the match it reports
  // lies within [0, subject_end) or it reports none.
  int Run(std::string_view text, std::size_t subject_end, std::size_t from, std::uint32_t flags,
          Clock::time_point deadline, Utf8Known& known) const;

  Code* code_ = nullptr;
  std::string error_;
  bool regex_ = false;
};

// Back from `at` to the start of its character (a byte that is no UTF-8
// continuation byte), not past `floor`.
std::size_t CharStart(std::string_view text, std::size_t at, std::size_t floor);

// One step of walking a range match by match: what the matcher found
// starting at `from` without reading past `limit`.
struct Pattern::Step {
  enum Kind { kMatch, kNone, kMore, kStopped, kTooComplex } kind;
  Match match;         // kMatch
  std::size_t resume;  // kMore: where to go on once more text may be read; kStopped: where to go on
};

// What is known of a text's bytes being UTF-8, so that a walk reads each
// byte once to tell: [from, to) is, and the character at `to` is not when
// `bad_at_to`.
class Pattern::Utf8Known {
 public:
  // Whether text[back, end) is UTF-8; `back` starts a character.
  bool Valid(std::string_view text, std::size_t back, std::size_t end);

 private:
  std::size_t from_ = 0, to_ = 0;
  bool bad_at_to_ = false;
};

// The matches of a range one after another, as a forward search finds them,
// each call of the matcher on a bounded stretch of the text and stopped at a
// deadline: no pattern holds the caller for long.
class Walk {
 public:
  Walk() = default;
  Walk(std::size_t begin, std::size_t end, bool after_empty = false)
      : at_(begin), end_(end), read_(begin), after_empty_(after_empty) {}
  // On to the next match (kFound, Found()), the end (kNone), a pattern that
  // gives up (kTooComplex) or the deadline (kStopped: call again to go on).
  Outcome Next(const Pattern& pattern, std::string_view text, Clock::time_point deadline = kNoDeadline);
  // The one loop over the matches: hands each match to `on_match`, which
  // returns false to stop there (kFound), until the end (kNone), a pattern
  // that gives up (kTooComplex) or the deadline (kStopped: call again to go
  // on). The deadline is looked at between matches as well as within a
  // step, after at least one step each time, so that a walk ends whatever
  // the deadline. Empty matches come like any other: the walk steps over
  // each one itself.
  template <class OnMatch>
  Outcome Each(const Pattern& pattern, std::string_view text, Clock::time_point deadline, OnMatch&& on_match) {
    for (bool first = true;; first = false) {
      if (!first && Clock::now() >= deadline) return Outcome::kStopped;
      const Outcome o = Next(pattern, text, deadline);
      if (o != Outcome::kFound) return o;
      if (!on_match(match_)) return Outcome::kFound;
    }
  }
  const Match& Found() const { return match_; }
  std::size_t At() const { return at_; }  // how far the walk has come
  // What this walk has learnt of its text being UTF-8, for a walk over the
  // same bytes to start from.
  const Pattern::Utf8Known& Utf8() const { return utf8_; }
  void KnowUtf8(const Pattern::Utf8Known& known) { utf8_ = known; }

 private:
  Match match_;
  std::size_t at_ = 0, end_ = 0;
  std::size_t read_ = 0;  // how far the matcher may read
  bool after_empty_ = false;
  bool done_ = false;
  Pattern::Utf8Known utf8_;
};

// Every match in a range, found a slice at a time so that a big page never
// stops the window: Run goes on for a while and returns whether it is done.
// The matches' starts are kept, so that the n-th match is known at once. It
// also finds, on its way, the first match and the first that starts at or
// after `wanted`: a search as the pattern is typed is that, without a wait.
class Counter {
 public:
  // `same_text`: the bytes are those of the last count, unchanged: what it
  // learnt of them being UTF-8 holds, and they are not read again to tell.
  void Start(std::size_t begin, std::size_t end, std::size_t wanted = SIZE_MAX, bool same_text = false);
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
  Walk walk_;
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

// The same, a slice at a time: Run goes on until the deadline and returns
// whether it is done. Empty matches beyond kMostEmptyMatches end it with
// kEmptyMatches and nothing to replace: a pattern such as "x*" would put the
// replacement between every two characters of the page.
class Replacing {
 public:
  static constexpr std::size_t kMostEmptyMatches = 100'000;
  Replacing(std::size_t begin, std::size_t end) : walk_(begin, end) {}
  bool Run(const Pattern& pattern, std::string_view text, std::string_view replacement,
           Clock::time_point deadline = kNoDeadline);
  const Replacement& Result() const { return result_; }
  std::size_t At() const { return walk_.At(); }

 private:
  Walk walk_;
  Replacement result_;
  std::size_t empty_ = 0;
  bool done_ = false;
};

// Find previous, a slice at a time: the matcher only runs forwards, so the
// matches of a stretch before `before` are walked, taking in more text until
// one is found. Run returns whether it is done; Result() is then the match.
class Backward {
 public:
  Backward(std::size_t begin, Match before, std::size_t end);
  bool Run(const Pattern& pattern, std::string_view text, Clock::time_point deadline = kNoDeadline);
  const Found& Result() const { return result_; }

 private:
  void StartStretch(std::string_view text);
  std::size_t begin_, end_;
  Match before_;
  std::size_t reach_ = 0, from_ = 0;
  Walk walk_;
  Found last_, result_;
  bool done_ = false;
};

}  // namespace search
