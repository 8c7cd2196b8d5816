#pragma once
// Finding and replacing in an Editor: what the find bar's commands do to the
// text, the selection and the undo history. Offsets in a Scope count bytes
// from 0 in Editor::ContentView(), as the matcher's do.
#include <cstddef>
#include <optional>
#include <string_view>

#include "search/matcher.h"

class Editor;

namespace search {

// Where to look: the whole text, or a stretch of it (the selection as it was
// when "in the selection" was chosen).
struct Scope {
  bool whole = true;
  std::size_t from = 0, to = 0;  // when not whole
};

enum class Direction { kForward, kBackward };

struct FindResult {
  Outcome outcome = Outcome::kNone;
  bool wrapped = false;  // found only past an end of the scope, from the other end
  Match match;
};

// Finds the next match after the selection (backward: the last one before
// it), wrapping around at the ends of the scope, and selects it. `again`:
// from the selection's end (the next match); otherwise from its start, so
// that a match that grows as the pattern is typed stays selected.
FindResult FindAndSelect(Editor& editor, const Pattern& pattern, Direction direction, const Scope& scope, bool again);

// The same, a slice at a time, so that a search that takes long leaves the
// window its events and can be stopped: Run goes on until the deadline and
// returns whether it is done; Result() is then what it found (not selected).
// The text must stay as it was between the slices.
class Finding {
 public:
  Finding(const Editor& editor, Direction direction, const Scope& scope, bool again);
  bool Run(const Pattern& pattern, std::string_view text, Clock::time_point deadline = kNoDeadline);
  const FindResult& Result() const { return result_; }

 private:
  Direction direction_;
  Match range_;
  Walk walk_;                       // forward
  std::optional<Backward> back_;    // backward
  bool wrapping_ = false;
  bool done_ = false;
  FindResult result_;
};

// Selects a match and scrolls it into view.
void SelectMatch(Editor& editor, const Match& match);

// Whether the selection is exactly a match of the pattern within the scope
// (false when that takes past the deadline).
bool SelectionIsMatch(const Editor& editor, const Pattern& pattern, const Scope& scope,
                      Clock::time_point deadline = kNoDeadline);

// Replaces the selection when it is a match and puts the caret behind what
// went in; returns whether it did.
bool ReplaceSelection(Editor& editor, const Pattern& pattern, std::string_view replacement, Scope& scope,
                      Clock::time_point deadline = kNoDeadline);

// Replaces the selection when it is a match, then selects the next match.
// Returns the next match found; `replaced` says whether the selection was.
FindResult ReplaceAndFind(Editor& editor, const Pattern& pattern, std::string_view replacement, Scope& scope,
                          bool& replaced);

// Replaces every match in the scope as one undo step. With a stretch for a
// scope, it is selected afterwards and `scope` follows the text; otherwise
// the caret stays where it was in the text. Returns how many were replaced
// (outcome kNone: none, kTooComplex: none, the pattern gave up).
struct ReplaceResult {
  Outcome outcome = Outcome::kNone;
  std::size_t count = 0;
};
ReplaceResult ReplaceAllIn(Editor& editor, const Pattern& pattern, std::string_view replacement, Scope& scope);
// Its second half: puts in what Replacing found over the scope's range of
// the same text.
ReplaceResult PutReplacement(Editor& editor, const Replacement& r, Scope& scope);

// The byte range a scope covers in a text of `length` bytes.
Match RangeOf(const Scope& scope, std::size_t length);

}  // namespace search
