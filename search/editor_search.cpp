#include "search/editor_search.h"

#include <algorithm>
#include <vector>

#include "platform/editor.h"

namespace search {

namespace {

// The selection as byte offsets from 0.
Match Selection(const Editor& editor) { return {editor.SelStart() - 1, editor.SelEnd() - 1}; }

}  // namespace

void SelectMatch(Editor& editor, const Match& match) { editor.ShowSelection(match.from + 1, match.to + 1); }

Match RangeOf(const Scope& scope, std::size_t length) {
  if (scope.whole) return {0, length};
  return {std::min(scope.from, length), std::min(scope.to, length)};
}

Finding::Finding(const Editor& editor, Direction direction, const Scope& scope, bool again)
    : direction_(direction), range_(RangeOf(scope, editor.ContentView().size())) {
  const Match sel = Selection(editor);
  if (direction == Direction::kForward) {
    const std::size_t at = std::clamp(again ? sel.to : sel.from, range_.from, range_.to);
    // After an empty match (or at a bare caret) the next one is further on.
    walk_ = Walk(at, range_.to, again && sel.from == sel.to && at == sel.to);
  } else {
    const Match before{std::clamp(sel.from, range_.from, range_.to), std::clamp(sel.to, range_.from, range_.to)};
    back_.emplace(range_.from, before, range_.to);
  }
}

bool Finding::Run(const Pattern& pattern, std::string_view text, Clock::time_point deadline) {
  while (!done_) {
    Found f;
    if (direction_ == Direction::kForward) {
      f.outcome = walk_.Next(pattern, text, deadline);
      f.match = walk_.Found();
    } else if (back_->Run(pattern, text, deadline)) {
      f = back_->Result();
    } else {
      f.outcome = Outcome::kStopped;
    }
    if (f.outcome == Outcome::kStopped) return false;
    if (f.outcome == Outcome::kNone && !wrapping_) {
      // From the other end of the scope.
      wrapping_ = true;
      if (direction_ == Direction::kForward) walk_ = Walk(range_.from, range_.to);
      else back_.emplace(range_.from, Match{range_.to, SIZE_MAX}, range_.to);
      continue;
    }
    result_ = {f.outcome, wrapping_ && f.outcome == Outcome::kFound, f.outcome == Outcome::kFound ? f.match : Match{}};
    done_ = true;
  }
  return true;
}

FindResult FindAndSelect(Editor& editor, const Pattern& pattern, Direction direction, const Scope& scope, bool again) {
  Finding finding(editor, direction, scope, again);
  finding.Run(pattern, editor.ContentView());
  const FindResult& result = finding.Result();
  if (result.outcome == Outcome::kFound) SelectMatch(editor, result.match);
  return result;
}

bool SelectionIsMatch(const Editor& editor, const Pattern& pattern, const Scope& scope, Clock::time_point deadline) {
  const std::string_view text = editor.ContentView();
  const Match range = RangeOf(scope, text.size());
  const Match sel = Selection(editor);
  if (sel.from < range.from || sel.to > range.to) return false;
  const Found f = pattern.Next(text, sel.from, range.to, false, deadline);
  if (f.outcome == Outcome::kFound && f.match == sel) return true;
  // A match whose pattern keeps out what it began with (\K) was found from
  // further back: walk the matches of a stretch before it.
  Walk walk(sel.from - std::min<std::size_t>(sel.from - range.from, 4096), range.to);
  bool is_match = false;
  walk.Each(pattern, text, deadline, [&](const Match& m) {
    is_match = m == sel;
    return !is_match && m.from <= sel.from;
  });
  return is_match;
}

bool ReplaceSelection(Editor& editor, const Pattern& pattern, std::string_view replacement, Scope& scope,
                      Clock::time_point deadline) {
  if (!SelectionIsMatch(editor, pattern, scope, deadline)) return false;
  // SelectionIsMatch left the match's groups in the pattern.
  const std::string_view text = editor.ContentView();
  const Match sel = Selection(editor);
  const std::string put = pattern.Expand(text, replacement);
  editor.ReplaceBytes(sel.from + 1, sel.to + 1, put);
  if (!scope.whole) scope.to = scope.to + put.size() - (sel.to - sel.from);
  // From behind the replacement; after an empty match, a character further.
  editor.ShowSelection(sel.from + put.size() + 1, sel.from + put.size() + 1);
  return true;
}

FindResult ReplaceAndFind(Editor& editor, const Pattern& pattern, std::string_view replacement, Scope& scope,
                          bool& replaced) {
  replaced = ReplaceSelection(editor, pattern, replacement, scope);
  return FindAndSelect(editor, pattern, Direction::kForward, scope, true);
}

ReplaceResult ReplaceAllIn(Editor& editor, const Pattern& pattern, std::string_view replacement, Scope& scope) {
  const Match range = RangeOf(scope, editor.ContentView().size());
  Replacing replacing(range.from, range.to);
  replacing.Run(pattern, editor.ContentView(), replacement);
  return PutReplacement(editor, replacing.Result(), scope);
}

ReplaceResult PutReplacement(Editor& editor, const Replacement& r, Scope& scope) {
  if (r.outcome != Outcome::kFound) return {r.outcome, 0};
  const std::string_view text = editor.ContentView();
  const Match range = RangeOf(scope, text.size());
  std::vector<Editor::Edit> edits;
  edits.reserve(r.pieces.size());
  for (const Replacement::Piece& p : r.pieces) edits.push_back({p.match.from + 1, p.match.to + 1, r.TextOf(p)});
  // What goes in may differ from the replacement: a page in a code page takes
  // what it lacks as character references. The text's growth tells how much.
  const std::size_t size_before = text.size();
  // The marks of what was found go first: the control would move them along
  // with each change, which costs more than the changes themselves.
  editor.ClearFound();
  editor.ReplaceEach(edits);
  // The caret stays where it was, moved along with the text, as in other
  // editors: a jump to the last replacement would have the whole page above
  // it coloured again before the window is still.
  if (!scope.whole) {
    scope.to = range.to + editor.ContentView().size() - size_before;
    editor.ShowSelection(scope.from + 1, scope.to + 1);
  }
  return {Outcome::kFound, r.count};
}

}  // namespace search
