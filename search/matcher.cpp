#include "search/matcher.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "platform/out_of_memory.h"
#include "encoding/utf8.h"
#include "search/error_wording.h"

namespace search {

namespace {

// Enough for any sensible pattern on a page of hundreds of megabytes; a
// pattern that backtracks without end stops here with kTooComplex.
constexpr std::uint32_t kMatchLimit = 50'000'000;
constexpr std::uint32_t kDepthLimit = 1'000'000;
// The JIT's own stack: the default 32 KiB ends deep groups far too early.
constexpr std::size_t kJitStack = 8u << 20;
// How long the matcher may try at one place of the text before the pattern
// is called too complex: this long on the clock, and then this long again of
// the thread's own time. The match limit alone does not bound the time: it
// counts neither the fast loops over simple repeats nor the places tried.
constexpr auto kOnePlace = std::chrono::milliseconds(60);

// Every ASCII character but letters and digits is escaped, which makes
// any text a literal; other bytes stand for themselves.
std::string Literal(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size() * 2);
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80 && !std::isalnum(u)) escaped.push_back('\\');
    escaped.push_back(c);
  }
  return escaped;
}

using encoding::IsContinuation;

// The length of the well-formed UTF-8 character at text[i], 0 when none
// starts there.
std::size_t CharLength(std::string_view text, std::size_t i) { return encoding::NextChar(text, i).length; }

// Whether a whole character ends at `at`.
bool WholeBefore(std::string_view text, std::size_t at) {
  if (at == 0) return false;
  std::size_t back = at - 1;
  for (int k = 0; k < 3 && back > 0 && IsContinuation(text[back]); ++k) --back;
  return back + CharLength(text, back) == at;
}

// Where the first whole character at or after `at` starts, or the end.
std::size_t NextWhole(std::string_view text, std::size_t at) {
  while (at < text.size() && CharLength(text, at) == 0) ++at;
  return at;
}

// Runs of a regular expression are watched through PCRE2's callouts (one
// before each item of the pattern): past the deadline the run stops where it
// has come to, and one place tried for too long ends it for good.
struct Watch {
  Clock::time_point deadline, give_up;
  std::chrono::nanoseconds ran_at_give_up{-1};  // this thread's time when the place first ran out
  std::size_t from = 0;     // where the run began
  std::size_t trying = 0;   // the place being tried
  std::size_t stopped = 0;  // where to go on, once stopped
  bool too_complex = false;
  bool interpreted = false;  // this run, by the interpreter
  bool keeps_out = false;    // the pattern has \K
  unsigned ticks = 0;
};

// Whether one place has really run for the whole time allowed. On a busy
// machine the clock on the wall runs on while other programs have the
// processor, so a place is called too complex only once this thread has also
// run for that long since its time first ran out.
bool TookTheWholeTime(Watch& w, Clock::time_point now) {
  const std::chrono::nanoseconds ran = ThreadTime();
  if (w.ran_at_give_up.count() < 0) w.ran_at_give_up = ran;
  const auto left = kOnePlace - (ran - w.ran_at_give_up);
  if (left <= std::chrono::nanoseconds::zero()) return true;
  w.give_up = now + left;
  return false;
}

int OnCallout(pcre2_callout_block* block, void* data) {
  auto* w = static_cast<Watch*>(data);
  // The place being tried. The interpreter says when a place begins; the JIT
  // does not, and its start_match moves on at \K within a place: with such
  // a pattern the JIT's runs are stopped only when a place takes too long.
  if (w->interpreted) {
    if (block->callout_flags & PCRE2_CALLOUT_STARTMATCH) w->trying = block->start_match;
  } else if (!w->keeps_out) {
    w->trying = block->start_match;
  }
  if ((++w->ticks & 63) != 0) return 0;
  const Clock::time_point now = Clock::now();
  if (w->trying > w->from && now >= w->deadline) {
    w->stopped = w->trying;
    return PCRE2_ERROR_CALLOUT;
  }
  if (now >= w->give_up) {
    if (w->trying == w->from && !TookTheWholeTime(*w, now)) return 0;
    // Every place before this one has been tried: go on from here; or this
    // one alone took the whole time.
    w->stopped = w->trying;
    w->too_complex = w->trying == w->from;
    return PCRE2_ERROR_CALLOUT;
  }
  return 0;
}

bool TooComplex(int rc) {
  return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
         rc == PCRE2_ERROR_JIT_STACKLIMIT;
}

}  // namespace

struct Pattern::Code {
  pcre2_code* code = nullptr;
  pcre2_match_data* data = nullptr;
  pcre2_match_context* context = nullptr;
  pcre2_jit_stack* jit_stack = nullptr;
  std::uint32_t groups = 0;  // capture groups, not counting the whole match
  std::uint32_t lookbehind = 0;  // characters a match may look back at
  bool watched = false;      // a regular expression: its runs are watched
  bool jit = false;          // the JIT took the pattern
  Watch watch;

  ~Code() {
    pcre2_jit_stack_free(jit_stack);
    pcre2_match_context_free(context);
    pcre2_match_data_free(data);
    pcre2_code_free(code);
  }
};

Pattern::Pattern(std::string_view text, const Options& options) : regex_(options.regex) {
  if (text.empty()) return;
  std::string source = options.regex ? std::string(text) : Literal(text);
  // Word characters by Unicode (PCRE2_UCP), so that Cyrillic words have edges too.
  if (options.whole_word) source = "(?<!\\w)(?:" + source + ")(?!\\w)";
  std::uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_UCP;
  if (!options.match_case) flags |= PCRE2_CASELESS;
  // ^ and $ at every line, as editors do. A literal cannot take long at a
  // place, nor can a short expression without repeats, groups or choices;
  // any other is watched, which costs it up to half its speed.
  const bool watched =
      options.regex && (source.size() > 64 || source.find_first_of("*+?{(|") != std::string::npos);
  if (options.regex) flags |= PCRE2_MULTILINE;
  if (watched) flags |= PCRE2_AUTO_CALLOUT;
  int error = 0;
  PCRE2_SIZE at = 0;
  pcre2_code* code =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(), flags, &error, &at, nullptr);
  if (!code) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(error, message, sizeof message);
    error_ = ErrorWording(error, reinterpret_cast<const char*>(message));
    return;
  }
  auto owned = std::make_unique<Code>();
  owned->code = code;
  // Without a JIT (or when it cannot take the pattern) the interpreter runs it.
  owned->jit = pcre2_jit_compile(code, PCRE2_JIT_COMPLETE | PCRE2_JIT_PARTIAL_HARD) == 0;
  owned->data = pcre2_match_data_create_from_pattern(code, nullptr);
  owned->context = pcre2_match_context_create(nullptr);
  pcre2_set_match_limit(owned->context, kMatchLimit);
  pcre2_set_depth_limit(owned->context, kDepthLimit);
  owned->jit_stack = pcre2_jit_stack_create(32 * 1024, kJitStack, nullptr);
  if (owned->jit_stack) pcre2_jit_stack_assign(owned->context, nullptr, owned->jit_stack);
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &owned->groups);
  pcre2_pattern_info(code, PCRE2_INFO_MAXLOOKBEHIND, &owned->lookbehind);
  owned->watched = watched;
  // Whether it has \K (in a class too: a false alarm costs only the stops).
  for (std::size_t i = 0; i + 1 < source.size(); ++i) {
    if (source[i] != '\\') continue;
    if (source[i + 1] == 'K') owned->watch.keeps_out = true;
    ++i;  // the escaped character
  }
  if (owned->context && owned->watched) pcre2_set_callout(owned->context, OnCallout, &owned->watch);
  if (!owned->data || !owned->context) {
    error_ = kOutOfMemory;
    return;
  }
  code_ = owned.release();
}

Pattern::~Pattern() { delete code_; }

bool Pattern::Utf8Known::Valid(std::string_view text, std::size_t back, std::size_t end) {
  if (back < from_ || back > to_ || (bad_at_to_ && back == to_ && end > back)) {
    // Somewhere new, or past the last bad character: learn afresh from here.
    from_ = to_ = back;
    bad_at_to_ = false;
  }
  if (end <= to_) return true;
  if (bad_at_to_) return false;
  const std::size_t stop = encoding::SkipWellFormed(text, to_, end);
  bad_at_to_ = stop < end;
  to_ = stop;
  return !bad_at_to_;
}

int Pattern::Run(std::string_view text, std::size_t subject_end, std::size_t from, std::uint32_t flags,
                 Clock::time_point deadline, Utf8Known& known) const {
  // On text that is not UTF-8 the JIT and the interpreter disagree, and the
  // JIT may report a match past the end of the text (PCRE2 10.42): such a
  // stretch goes to the interpreter, whose results are the reference. What a
  // run may look at: the characters behind `from` its pattern looks back at.
  std::size_t back = from;
  for (std::uint32_t i = 0; i <= code_->lookbehind && back > 0; ++i) {
    --back;
    for (int k = 0; k < 3 && back > 0 && IsContinuation(text[back]); ++k) --back;
  }
  if (!known.Valid(text, back, subject_end)) flags |= PCRE2_NO_JIT;
  Watch& w = code_->watch;
  w.interpreted = (flags & PCRE2_NO_JIT) || !code_->jit;
  const Clock::time_point now = code_->watched ? Clock::now() : Clock::time_point();
  w.deadline = deadline;
  w.give_up = now + kOnePlace;
  w.from = w.trying = w.stopped = from;
  w.ran_at_give_up = std::chrono::nanoseconds(-1);
  w.too_complex = false;
  w.ticks = 0;
  const int rc = pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), subject_end, from, flags,
                             code_->data, code_->context);
  if (rc >= 0 || rc == PCRE2_ERROR_PARTIAL) {
    // Never trust offsets outside what was searched.
    const PCRE2_SIZE* v = pcre2_get_ovector_pointer(code_->data);
    if (v[0] > v[1] || v[1] > subject_end || (rc >= 0 && v[0] < from)) {
      if (!(flags & PCRE2_NO_JIT)) return Run(text, subject_end, from, flags | PCRE2_NO_JIT, deadline, known);
      return PCRE2_ERROR_NOMATCH;
    }
  }
  return rc;
}

Found Pattern::Next(std::string_view text, std::size_t from, std::size_t end, bool skip_empty_at_from,
                    Clock::time_point deadline) const {
  end = std::min(end, text.size());
  if (!code_ || from > end) return {};
  Walk walk(from, end, skip_empty_at_from);
  const Outcome o = walk.Next(*this, text, deadline);
  return {o, o == Outcome::kFound ? walk.Found() : Match{}};
}

Found Pattern::Previous(std::string_view text, std::size_t begin, Match before, std::size_t end,
                        Clock::time_point deadline) const {
  Backward backward(begin, before, end);
  if (!backward.Run(*this, text, deadline)) return {Outcome::kStopped, {}};
  return backward.Result();
}

std::string Pattern::Expand(std::string_view text, std::string_view replacement) const {
  if (!regex_ || !code_) return std::string(replacement);
  const PCRE2_SIZE* v = pcre2_get_ovector_pointer(code_->data);
  std::string out;
  for (std::size_t i = 0; i < replacement.size(); ++i) {
    const char c = replacement[i];
    const char n = i + 1 < replacement.size() ? replacement[i + 1] : '\0';
    if (c == '$' && n == '$') {
      out.push_back('$');
      ++i;
    } else if (c == '$' && n >= '0' && n <= '9' && static_cast<std::uint32_t>(n - '0') <= code_->groups) {
      const std::size_t g = static_cast<std::size_t>(n - '0');
      if (v[2 * g] != PCRE2_UNSET && v[2 * g] <= v[2 * g + 1] && v[2 * g + 1] <= text.size())
        out.append(text.substr(v[2 * g], v[2 * g + 1] - v[2 * g]));
      ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

Pattern::Step Pattern::Advance(std::string_view text, std::size_t from, std::size_t limit, std::size_t end,
                               bool after_empty, Clock::time_point deadline, Utf8Known& known) const {
  end = std::min(end, text.size());
  if (!code_ || from > end) return {Step::kNone, {}, 0};
  const std::string_view whole = text.substr(0, end);
  if (from > 0 && NextWhole(whole, from) != from) {
    // A run from further back tries no place inside bytes that are not
    // UTF-8 but the first one, as the end of a stretch of UTF-8, and goes on
    // at the next whole character; none at the end behind them. A run that
    // starts there does not do the same (PCRE2 10.42 goes past a
    // continuation byte, and tries a place at any other), so it is done
    // here. The first place is tried on text that ends there ($ still sees
    // the bad byte, no line end).
    if (!after_empty && WholeBefore(whole, from)) {
      const int rc = Run(text, from, from, PCRE2_NOTEOL, deadline, known);
      if (rc >= 0) return {Step::kMatch, {from, from}, 0};
      if (rc == PCRE2_ERROR_CALLOUT || TooComplex(rc)) return {Step::kTooComplex, {}, 0};
    }
    from = NextWhole(whole, from);
    if (from == end) return {Step::kNone, {}, 0};
    after_empty = false;
  }
  std::size_t subject_end = std::max(from, std::min(limit, end));
  // Not inside a character: its first bytes alone are no text to match.
  for (int k = 0; k < 3 && subject_end > from && subject_end < end && IsContinuation(text[subject_end]); ++k)
    --subject_end;
  const bool more = subject_end < end;
  // A partial match at the limit is one that more text may complete: it
  // starts where the next step goes on.
  std::uint32_t flags = after_empty ? PCRE2_NOTEMPTY_ATSTART : 0;
  if (more) flags |= PCRE2_PARTIAL_HARD;
  const int rc = Run(text, subject_end, from, flags, deadline, known);
  const PCRE2_SIZE* v = pcre2_get_ovector_pointer(code_->data);
  if (rc >= 0) return {Step::kMatch, {v[0], v[1]}, 0};
  if (rc == PCRE2_ERROR_PARTIAL) return {Step::kMore, {}, std::max<std::size_t>(v[0], from)};
  if (rc == PCRE2_ERROR_CALLOUT) {
    if (code_->watch.too_complex) return {Step::kTooComplex, {}, 0};
    return {Step::kStopped, {}, code_->watch.stopped};
  }
  if (TooComplex(rc)) return {Step::kTooComplex, {}, 0};
  if (rc == PCRE2_ERROR_NOMATCH && more) return {Step::kMore, {}, subject_end};
  return {Step::kNone, {}, 0};
}

std::size_t CharStart(std::string_view text, std::size_t at, std::size_t floor) {
  while (at > floor && at < text.size() && IsContinuation(text[at])) --at;
  return at;
}

}  // namespace search
