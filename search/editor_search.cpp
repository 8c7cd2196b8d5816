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

FindResult FindAndSelect(Editor& editor, const Pattern& pattern, Direction direction, const Scope& scope, bool again) {
  const std::string_view text = editor.ContentView();
  const Match range = RangeOf(scope, text.size());
  const Match sel = Selection(editor);
  FindResult result;
  Found f;
  if (direction == Direction::kForward) {
    const std::size_t at = std::clamp(again ? sel.to : sel.from, range.from, range.to);
    // After an empty match (or at a bare caret) the next one is further on.
    f = pattern.Next(text, at, range.to, again && sel.from == sel.to && at == sel.to);
    if (f.outcome == Outcome::kNone) {
      f = pattern.Next(text, range.from, range.to);
      result.wrapped = f.outcome == Outcome::kFound;
    }
  } else {
    const std::size_t before = std::clamp(sel.from, range.from, range.to);
    f = pattern.Previous(text, range.from, before, range.to);
    if (f.outcome == Outcome::kNone) {
      f = pattern.Previous(text, range.from, range.to + 1, range.to);
      result.wrapped = f.outcome == Outcome::kFound;
    }
  }
  result.outcome = f.outcome;
  result.match = f.match;
  if (f.outcome == Outcome::kFound) SelectMatch(editor, f.match);
  return result;
}

bool SelectionIsMatch(const Editor& editor, const Pattern& pattern, const Scope& scope) {
  const std::string_view text = editor.ContentView();
  const Match range = RangeOf(scope, text.size());
  const Match sel = Selection(editor);
  if (sel.from < range.from || sel.to > range.to) return false;
  const Found f = pattern.Next(text, sel.from, range.to);
  return f.outcome == Outcome::kFound && f.match == sel;
}

FindResult ReplaceAndFind(Editor& editor, const Pattern& pattern, std::string_view replacement, Scope& scope,
                          bool& replaced) {
  replaced = SelectionIsMatch(editor, pattern, scope);
  if (replaced) {
    // SelectionIsMatch left the match's groups in the pattern.
    const std::string_view text = editor.ContentView();
    const Match sel = Selection(editor);
    const std::string put = pattern.Expand(text, replacement);
    editor.ReplaceBytes(sel.from + 1, sel.to + 1, put);
    if (!scope.whole) scope.to = scope.to + put.size() - (sel.to - sel.from);
    // From behind the replacement; after an empty match, a character further.
    editor.ShowSelection(sel.from + put.size() + 1, sel.from + put.size() + 1);
  }
  return FindAndSelect(editor, pattern, Direction::kForward, scope, true);
}

ReplaceResult ReplaceAllIn(Editor& editor, const Pattern& pattern, std::string_view replacement, Scope& scope) {
  const std::string_view text = editor.ContentView();
  const Match range = RangeOf(scope, text.size());
  const Replacement r = ReplaceAll(pattern, text, range.from, range.to, replacement);
  if (r.outcome != Outcome::kFound) return {r.outcome, 0};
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
