/*
 * Makes rectangular selections in an editor's control and checks the text beside them after an
 * edit. To select, each corner becomes a position plus virtual space, which the control takes as
 * anchor and caret. The check needs no control: it splits both texts into lines and compares
 * bytes.
 */
#include "tests/support/column.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>
#include <wx/stc/stc.h>

#include "encoding/utf8.h"
#include "platform/editor_control.h"

namespace {

// A trailing LF yields one more, empty line, and an empty text yields one line. The views point
// into `joined`, whose bytes must outlive them.
std::vector<std::string_view> Lines(std::string_view joined) {
  std::vector<std::string_view> lines;
  for (;;) {
    const std::size_t end = joined.find('\n');
    lines.push_back(joined.substr(0, end));
    if (end == std::string_view::npos) return lines;
    joined.remove_prefix(end + 1);
  }
}

// Where the character `column` (from 1) starts, or the line's end.
std::size_t ByteOf(std::string_view line, int column) {
  std::size_t at = 0;
  // Continuation bytes go with their lead byte: after a two-byte first character, column 2 starts
  // at byte 2.
  for (int n = 1; n < column && at < line.size(); ++n) {
    ++at;
    while (at < line.size() && encoding::IsContinuation(line[at])) ++at;
  }
  return at;
}

// The position of a corner, and how far past its line's end it lies.
std::pair<int, int> PositionOf(wxStyledTextCtrl* c, Corner at) {
  const int line = at.line - 1;
  const int pos = c->FindColumn(line, at.column - 1);
  // On a six-character line, column 8 asks for 7, gets the line's end at 6 and leaves 1 of virtual
  // space.
  return {pos, std::max(0, at.column - 1 - c->GetColumn(pos))};
}

}  // namespace

void SelectColumn(Editor& editor, Corner anchor, Corner caret) {
  wxStyledTextCtrl* c = EditorControl::Of(editor);
  const auto [anchor_pos, anchor_space] = PositionOf(c, anchor);
  const auto [caret_pos, caret_space] = PositionOf(c, caret);
  c->SetRectangularSelectionAnchor(anchor_pos);
  c->SetRectangularSelectionAnchorVirtualSpace(anchor_space);
  c->SetRectangularSelectionCaret(caret_pos);
  c->SetRectangularSelectionCaretVirtualSpace(caret_space);
}

void StartWithColumn(Editor& editor, std::string_view joined_lines) {
  editor.Load(joined_lines, true);
  SelectColumn(editor, {1, 2}, {3, 4});
}

testing::AssertionResult KeptOutsideColumn(std::string_view before, std::string_view after, int first, int last) {
  const std::vector<std::string_view> was = Lines(before);
  const std::vector<std::string_view> is = Lines(after);
  if (was.size() != is.size()) return testing::AssertionFailure() << was.size() << " lines became " << is.size();
  for (std::size_t i = 0; i < was.size(); ++i) {
    const std::string_view left = was[i].substr(0, ByteOf(was[i], first));
    const std::string_view right = was[i].substr(ByteOf(was[i], last + 1));
    // The size test comes first: it keeps the two parts from sharing bytes and the subtraction
    // from wrapping below zero.
    const bool kept = is[i].size() >= left.size() + right.size() && is[i].substr(0, left.size()) == left &&
                      is[i].substr(is[i].size() - right.size()) == right;
    if (!kept) return testing::AssertionFailure() << "line " << i + 1 << " [" << was[i] << "] became [" << is[i] << "]";
  }
  return testing::AssertionSuccess();
}
