#include "search/matcher.h"

#include <algorithm>
#include <cctype>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "search/error_wording.h"

namespace search {

namespace {

// Enough for any sensible pattern on a page of hundreds of megabytes; a
// pattern that backtracks without end stops here with kTooComplex.
constexpr std::uint32_t kMatchLimit = 50'000'000;
constexpr std::uint32_t kDepthLimit = 1'000'000;
// The JIT's own stack: the default 32 KiB ends deep groups far too early.
constexpr std::size_t kJitStack = 8u << 20;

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

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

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
  if (options.regex) flags |= PCRE2_MULTILINE;  // ^ and $ at every line, as editors do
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
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE | PCRE2_JIT_PARTIAL_HARD);
  owned->data = pcre2_match_data_create_from_pattern(code, nullptr);
  owned->context = pcre2_match_context_create(nullptr);
  pcre2_set_match_limit(owned->context, kMatchLimit);
  pcre2_set_depth_limit(owned->context, kDepthLimit);
  owned->jit_stack = pcre2_jit_stack_create(32 * 1024, kJitStack, nullptr);
  if (owned->jit_stack) pcre2_jit_stack_assign(owned->context, nullptr, owned->jit_stack);
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &owned->groups);
  if (!owned->data || !owned->context) {
    error_ = "out of memory";
    return;
  }
  code_ = owned.release();
}

Pattern::~Pattern() { delete code_; }

int Pattern::Run(std::string_view text, std::size_t subject_end, std::size_t from, std::uint32_t flags) const {
  return pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), subject_end, from, flags, code_->data,
                     code_->context);
}

Found Pattern::Next(std::string_view text, std::size_t from, std::size_t end, bool skip_empty_at_from) const {
  end = std::min(end, text.size());
  if (!code_ || from > end) return {};
  // NOTEMPTY_ATSTART: a match at `from` must not be empty; one further on may be.
  const int rc = Run(text, end, from, skip_empty_at_from ? PCRE2_NOTEMPTY_ATSTART : 0);
  if (rc >= 0) {
    const PCRE2_SIZE* v = pcre2_get_ovector_pointer(code_->data);
    return {Outcome::kFound, {v[0], v[1]}};
  }
  return {TooComplex(rc) ? Outcome::kTooComplex : Outcome::kNone, {}};
}

Found Pattern::Previous(std::string_view text, std::size_t begin, std::size_t before, std::size_t end) const {
  end = std::min(end, text.size());
  before = std::min(before, end);
  if (!code_ || begin >= before) return {};
  // The matcher only runs forwards: walk the matches of a stretch before
  // `before`, taking in more text until one is found.
  for (std::size_t reach = 4096;; reach *= 4) {
    std::size_t from = before - std::min(reach, before - begin);
    while (from < before && from > begin && IsContinuation(text[from])) ++from;
    Found last;
    bool after_empty = false, last_after_empty = false;
    for (std::size_t at = from; at <= before;) {
      const Found f = Next(text, at, end, after_empty);
      if (f.outcome == Outcome::kTooComplex) return f;
      if (f.outcome == Outcome::kNone || f.match.from >= before) break;
      last = f;
      last_after_empty = after_empty && f.match.from == at;
      after_empty = f.match.to == f.match.from;
      at = f.match.to;
    }
    // Found once more, so that its groups are the ones Expand sees.
    if (last.outcome == Outcome::kFound) return Next(text, last.match.from, end, last_after_empty);
    if (from <= begin) return {};
  }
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
      if (v[2 * g] != PCRE2_UNSET) out.append(text.substr(v[2 * g], v[2 * g + 1] - v[2 * g]));
      ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

Pattern::Step Pattern::Advance(std::string_view text, std::size_t from, std::size_t limit, std::size_t end,
                               bool after_empty) const {
  end = std::min(end, text.size());
  if (!code_ || from > end) return {Step::kNone, {}, 0};
  std::size_t subject_end = std::min(limit, end);
  // Not inside a character: its first bytes alone are no text to match.
  while (subject_end > from && subject_end < end && IsContinuation(text[subject_end])) --subject_end;
  const bool more = subject_end < end;
  // A partial match at the limit is one that more text may complete: it
  // starts where the next step goes on.
  std::uint32_t flags = after_empty ? PCRE2_NOTEMPTY_ATSTART : 0;
  if (more) flags |= PCRE2_PARTIAL_HARD;
  const int rc = Run(text, subject_end, from, flags);
  const PCRE2_SIZE* v = pcre2_get_ovector_pointer(code_->data);
  if (rc >= 0) return {Step::kMatch, {v[0], v[1]}, 0};
  if (rc == PCRE2_ERROR_PARTIAL) return {Step::kMore, {}, v[0]};
  if (TooComplex(rc)) return {Step::kTooComplex, {}, 0};
  if (rc == PCRE2_ERROR_NOMATCH && more) return {Step::kMore, {}, subject_end};
  return {Step::kNone, {}, 0};
}

void Counter::Start(std::size_t begin, std::size_t end, std::size_t wanted) {
  starts_.clear();
  first_.reset();
  wanted_match_.reset();
  wanted_ = wanted;
  at_ = begin;
  end_ = end;
  read_ = begin;
  after_empty_ = false;
  done_ = false;
  too_complex_ = false;
}

bool Counter::Run(const Pattern& pattern, std::string_view text, std::chrono::steady_clock::duration budget) {
  // A slice of the text for each call of the matcher, so that a rare match
  // does not keep it busy past the budget.
  constexpr std::size_t kSlice = 256 << 10;
  const auto deadline = std::chrono::steady_clock::now() + budget;
  end_ = std::min(end_, text.size());
  // At least one step each time, so that counting ends whatever the budget.
  for (bool first = true; !done_; first = false) {
    if (!first && std::chrono::steady_clock::now() > deadline) return false;
    read_ = std::max(read_, std::min(end_, at_ + kSlice));
    const Pattern::Step step = pattern.Advance(text, at_, read_, end_, after_empty_);
    switch (step.kind) {
      case Pattern::Step::kMatch:
        starts_.push_back(static_cast<std::uint32_t>(step.match.from));
        if (!first_) first_ = step.match;
        if (!wanted_match_ && step.match.from >= wanted_) wanted_match_ = step.match;
        after_empty_ = step.match.to == step.match.from;
        at_ = step.match.to;
        read_ = at_;  // a slice from here, however far a long match made it read
        break;
      case Pattern::Step::kMore:
        if (step.resume == at_) {
          // A match that may reach past what was read: twice as much to read
          // each time, from one run to the next, so that it ends.
          read_ = std::min(end_, at_ + 2 * (read_ - at_));
        } else {
          at_ = step.resume;
          after_empty_ = false;
        }
        break;
      case Pattern::Step::kTooComplex: too_complex_ = true; [[fallthrough]];
      case Pattern::Step::kNone: done_ = true; break;
    }
  }
  return true;
}

std::size_t Counter::Ordinal(std::size_t from) const {
  const auto it = std::lower_bound(starts_.begin(), starts_.end(), from);
  if (it == starts_.end() || *it != from) return 0;
  return static_cast<std::size_t>(it - starts_.begin()) + 1;
}

Replacement ReplaceAll(const Pattern& pattern, std::string_view text, std::size_t begin, std::size_t end,
                       std::string_view replacement) {
  Replacement r;
  end = std::min(end, text.size());
  if (!pattern.IsRegex()) r.texts = replacement;
  std::size_t at = begin;
  bool after_empty = false;
  while (at <= end) {
    const Found f = pattern.Next(text, at, end, after_empty);
    if (f.outcome == Outcome::kTooComplex) return {Outcome::kTooComplex, 0, {}, {}};
    if (f.outcome == Outcome::kNone) break;
    if (pattern.IsRegex()) {
      const std::size_t put = r.texts.size();
      r.texts.append(pattern.Expand(text, replacement));
      r.pieces.push_back({f.match, put, r.texts.size() - put});
    } else {
      r.pieces.push_back({f.match, 0, replacement.size()});
    }
    after_empty = f.match.to == f.match.from;
    at = f.match.to;
  }
  r.count = r.pieces.size();
  if (r.count > 0) r.outcome = Outcome::kFound;
  return r;
}

}  // namespace search
