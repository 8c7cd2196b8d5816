// Walking a range match by match: the one loop over the matches, and what is
// built on it (the count, replace all, find previous).
#include <algorithm>
#include <ctime>

#include "search/matcher.h"

namespace search {

namespace {

// How much text one call of the matcher may read: what it costs grows with it.
constexpr std::size_t kSlice = 256 << 10;

bool Before(const Match& a, const Match& b) { return a.from < b.from || (a.from == b.from && a.to < b.to); }

}  // namespace

Outcome Walk::Next(const Pattern& pattern, std::string_view text, Clock::time_point deadline) {
  end_ = std::min(end_, text.size());
  // At least one step each time, so that a walk ends whatever the deadline.
  for (bool first = true; !done_; first = false) {
    if (!first && Clock::now() >= deadline) return Outcome::kStopped;
    read_ = std::max(read_, std::min(end_, at_ + kSlice));
    const Pattern::Step step = pattern.Advance(text, at_, read_, end_, after_empty_, deadline, utf8_);
    switch (step.kind) {
      case Pattern::Step::kMatch:
        match_ = step.match;
        // An empty match where the last one was cannot come again
        // (NOTEMPTY_ATSTART), so the walk always moves on.
        after_empty_ = match_.to == match_.from;
        at_ = std::max(at_, match_.to);
        read_ = at_;  // a slice from here, however far a long match made it read
        return Outcome::kFound;
      case Pattern::Step::kMore:
        if (step.resume <= at_) {
          // A match that may reach past what was read: twice as much to read
          // each time, from one run to the next, so that it ends.
          read_ = std::min(end_, at_ + 2 * std::max<std::size_t>(read_ - at_, 1));
        } else {
          at_ = step.resume;
          after_empty_ = false;
        }
        break;
      case Pattern::Step::kStopped:
        if (step.resume > at_) {
          at_ = step.resume;
          after_empty_ = false;
        }
        return Outcome::kStopped;
      case Pattern::Step::kTooComplex: done_ = true; return Outcome::kTooComplex;
      case Pattern::Step::kNone: done_ = true; break;
    }
  }
  return Outcome::kNone;
}

void Counter::Start(std::size_t begin, std::size_t end, std::size_t wanted, bool same_text) {
  starts_.clear();
  first_.reset();
  wanted_match_.reset();
  wanted_ = wanted;
  const Pattern::Utf8Known known = walk_.Utf8();
  walk_ = Walk(begin, end);
  if (same_text) walk_.KnowUtf8(known);
  done_ = false;
  too_complex_ = false;
}

bool Counter::Run(const Pattern& pattern, std::string_view text, std::chrono::steady_clock::duration budget) {
  if (done_) return true;
  const Outcome o = walk_.Each(pattern, text, Clock::now() + budget, [this](const Match& m) {
    starts_.push_back(static_cast<std::uint32_t>(m.from));
    if (!first_) first_ = m;
    if (!wanted_match_ && m.from >= wanted_) wanted_match_ = m;
    return true;
  });
  if (o == Outcome::kStopped) return false;
  too_complex_ = o == Outcome::kTooComplex;
  done_ = true;
  return true;
}

std::size_t Counter::Ordinal(std::size_t from) const {
  const auto it = std::lower_bound(starts_.begin(), starts_.end(), from);
  if (it == starts_.end() || *it != from) return 0;
  return static_cast<std::size_t>(it - starts_.begin()) + 1;
}

Replacement ReplaceAll(const Pattern& pattern, std::string_view text, std::size_t begin, std::size_t end,
                       std::string_view replacement) {
  Replacing replacing(begin, end);
  replacing.Run(pattern, text, replacement);
  return replacing.Result();
}

bool Replacing::Run(const Pattern& pattern, std::string_view text, std::string_view replacement,
                    Clock::time_point deadline) {
  if (done_) return true;
  Replacement& r = result_;
  if (!pattern.IsRegex()) r.texts = replacement;
  bool too_many_empty = false;
  const Outcome o = walk_.Each(pattern, text, deadline, [&](const Match& m) {
    if (m.from == m.to && ++empty_ > kMostEmptyMatches) {
      too_many_empty = true;
      return false;
    }
    if (pattern.IsRegex()) {
      const std::size_t put = r.texts.size();
      r.texts.append(pattern.Expand(text, replacement));
      r.pieces.push_back({m, put, r.texts.size() - put});
    } else {
      r.pieces.push_back({m, 0, replacement.size()});
    }
    return true;
  });
  if (o == Outcome::kStopped) return false;
  done_ = true;
  if (too_many_empty) r = {Outcome::kEmptyMatches, 0, {}, {}};
  else if (o == Outcome::kTooComplex) r = {Outcome::kTooComplex, 0, {}, {}};
  r.count = r.pieces.size();
  if (r.count > 0) r.outcome = Outcome::kFound;
  return true;
}

Backward::Backward(std::size_t begin, Match before, std::size_t end) : begin_(begin), end_(end), before_(before) {}

void Backward::StartStretch(std::string_view text) {
  reach_ = reach_ == 0 ? 4096 : reach_ * 4;
  const std::size_t before = std::min(before_.from, end_);
  from_ = before - std::min(reach_, before - std::min(before, begin_));
  // From the start of a character, as a search from the top would go.
  from_ = CharStart(text, from_, begin_);
  walk_ = Walk(from_, end_);
  last_ = {};
}

bool Backward::Run(const Pattern& pattern, std::string_view text, Clock::time_point deadline) {
  end_ = std::min(end_, text.size());
  begin_ = std::min(begin_, end_);
  if (reach_ == 0) StartStretch(text);
  // At least one step each time; a new stretch waits for the next call once
  // the deadline has passed.
  for (bool first = true; !done_; first = false) {
    if (!first && Clock::now() >= deadline) return false;
    // The last match before `before`: the walk stops at the first one past it.
    const Outcome o = walk_.Each(pattern, text, deadline, [this](const Match& m) {
      if (!Before(m, before_)) return false;
      last_ = {Outcome::kFound, m};
      return true;
    });
    if (o == Outcome::kStopped) return false;
    if (o == Outcome::kTooComplex) {
      result_ = {Outcome::kTooComplex, {}};
      done_ = true;
    } else if (last_.outcome == Outcome::kFound || from_ <= begin_) {
      // Past `before`, or at the end: the last one found before it is the one.
      result_ = last_;
      done_ = true;
    } else {
      StartStretch(text);
    }
  }
  return true;
}

std::chrono::nanoseconds ThreadTime() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

bool RunSlice(std::chrono::nanoseconds slice, const std::function<bool(Clock::time_point)>& step) {
  const std::chrono::nanoseconds started = ThreadTime();
  for (;;) {
    if (step(Clock::now() + slice)) return true;
    if (ThreadTime() - started >= slice) return false;
  }
}

}  // namespace search
