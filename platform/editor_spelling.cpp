#include "platform/editor_spelling.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <wx/stc/stc.h>

#include "platform/editor.h"
#include "platform/editor_control.h"

namespace editorspelling {

namespace {

// Ours; 8 is the found text's, those below it the lexers'.
constexpr int kMisspeltIndicator = 12;
// How much of a long line either side of the screen is checked.
constexpr std::size_t kLongLineSide = 2 * 1024;

// Set before any text is marked: setting it lays out every line again.
void SetupMarks(wxStyledTextCtrl* c) {
  if (c->IndicatorGetStyle(kMisspeltIndicator) == wxSTC_INDIC_SQUIGGLE) return;
  c->IndicatorSetStyle(kMisspeltIndicator, wxSTC_INDIC_SQUIGGLE);
  c->IndicatorSetForeground(kMisspeltIndicator, wxColour(220, 0, 0));
}

int ToPos(std::size_t offset) { return static_cast<int>(offset - 1); }
std::size_t ToOffset(int pos) { return static_cast<std::size_t>(pos) + 1; }

// What the colouring says about the text from `pos` on.
Start StartOf(wxStyledTextCtrl* c, int pos) {
  const int style = c->GetStyleAt(pos);
  if (style == wxSTC_H_DEFAULT || style == wxSTC_H_ENTITY) return Start::kText;
  if (style == wxSTC_H_COMMENT || style == wxSTC_H_XCCOMMENT) return Start::kComment;
  if (style >= wxSTC_HJ_START) return Start::kScript;  // script in any language
  return Start::kTag;
}

// [from, to) from a place the colouring has reached: a tag's '<', where the
// scan knows what comes next, or `from` as coloured.
std::optional<Stretch> FromSafePlace(wxStyledTextCtrl* c, int from, int to, std::size_t look_back) {
  // Only the start needs its colour (the colouring goes from the top down);
  // the scan reads on from there by itself.
  if (from >= c->GetLength()) return Stretch{ToOffset(from), ToOffset(std::max(from, to)), Start::kText};
  if (c->GetEndStyled() <= from) return std::nullopt;
  // From `from` itself back.
  const int earliest = std::max(0, from - static_cast<int>(look_back));
  const int latest = std::min(from + 1, c->GetLength());
  const std::string_view before(c->GetRangePointer(earliest, latest - earliest),
                                static_cast<std::size_t>(latest - earliest));
  for (std::size_t i = before.size(); i-- > 0;) {
    if (before[i] != '<') continue;
    const int pos = earliest + static_cast<int>(i);
    const int style = c->GetStyleAt(pos);
    if (style == wxSTC_H_TAG || style == wxSTC_H_TAGUNKNOWN) return Stretch{ToOffset(pos), ToOffset(to), Start::kText};
  }
  return Stretch{ToOffset(from), ToOffset(to), StartOf(c, from)};
}

}  // namespace

std::optional<Stretch> ShownStretch(const Editor& editor, std::size_t margin_lines, std::size_t most_bytes,
                                    std::size_t look_back) {
  wxStyledTextCtrl* c = EditorControl::Of(editor);
  const int margin = static_cast<int>(margin_lines);
  const int top = c->DocLineFromVisible(c->GetFirstVisibleLine());
  const int bottom = c->DocLineFromVisible(c->GetFirstVisibleLine() + c->LinesOnScreen());
  int from = c->PositionFromLine(std::max(0, top - margin));
  int to = c->GetLineEndPosition(std::min(c->GetLineCount() - 1, bottom + margin));
  if (static_cast<std::size_t>(to - from) > most_bytes) {
    // A long line: what is between the screen's corners and a little either
    // side. Reading more costs every caret move, and so does drawing its
    // marks, which the control does for the whole line whatever shows.
    const int left = c->GetMarginWidth(0) + c->GetMarginWidth(1) + c->GetMarginWidth(2) + c->GetMarginWidth(3) +
                     c->GetMarginWidth(4);
    const wxSize size = c->GetClientSize();
    const int corner = c->PositionFromPoint(wxPoint(left + 1, 1));
    // On the last line shown: below the text the control answers the text's end.
    const int shown_lines = std::max(1, std::min(c->LinesOnScreen(), c->GetLineCount() - c->GetFirstVisibleLine()));
    const int bottom = std::min(size.y, shown_lines * c->TextHeight(0)) - 1;
    const int far_corner = std::max(corner, c->PositionFromPoint(wxPoint(size.x - 1, std::max(1, bottom))));
    const int side = static_cast<int>(std::min(kLongLineSide, most_bytes / 4));
    from = std::max(from, corner - side);
    to = std::min({to, far_corner + side, from + static_cast<int>(most_bytes)});
  }
  return FromSafePlace(c, from, to, look_back);
}

std::optional<Stretch> StretchAround(const Editor& editor, std::size_t offset, std::size_t around,
                                     std::size_t look_back) {
  wxStyledTextCtrl* c = EditorControl::Of(editor);
  const int pos = std::min(ToPos(offset), c->GetLength());
  const int line = c->LineFromPosition(pos);
  const int from = std::max(c->PositionFromLine(line), pos - static_cast<int>(around));
  const int to = std::min(c->GetLineEndPosition(line), pos + static_cast<int>(around));
  return FromSafePlace(c, from, to, look_back);
}

std::string_view Bytes(const Editor& editor, std::size_t from, std::size_t to) {
  wxStyledTextCtrl* c = EditorControl::Of(editor);
  const int a = std::clamp(ToPos(from), 0, c->GetLength()), b = std::clamp(ToPos(to), a, c->GetLength());
  if (a == b) return {};
  return std::string_view(c->GetRangePointer(a, b - a), static_cast<std::size_t>(b - a));
}

void Mark(Editor& editor, std::size_t from, std::size_t to) {
  wxStyledTextCtrl* c = EditorControl::Of(editor);
  SetupMarks(c);
  c->SetIndicatorCurrent(kMisspeltIndicator);
  c->IndicatorFillRange(ToPos(from), static_cast<int>(to - from));
}

void Unmark(Editor& editor, std::size_t from, std::size_t to) {
  wxStyledTextCtrl* c = EditorControl::Of(editor);
  const int a = std::clamp(ToPos(from), 0, c->GetLength());
  const int b = to > static_cast<std::size_t>(c->GetLength()) ? c->GetLength() : std::max(a, ToPos(to));
  c->SetIndicatorCurrent(kMisspeltIndicator);
  c->IndicatorClearRange(a, b - a);
}

std::vector<std::pair<std::size_t, std::size_t>> Marks(const Editor& editor) {
  wxStyledTextCtrl* c = EditorControl::Of(editor);
  std::vector<std::pair<std::size_t, std::size_t>> marks;
  const int length = c->GetLength();
  for (int pos = 0; pos < length;) {
    const int end = c->IndicatorEnd(kMisspeltIndicator, pos);
    if (end <= pos) break;
    if (c->IndicatorValueAt(kMisspeltIndicator, pos)) marks.emplace_back(ToOffset(pos), ToOffset(end));
    pos = end;
  }
  return marks;
}

std::optional<std::size_t> OffsetAtScreenPoint(const Editor& editor, int x, int y) {
  wxStyledTextCtrl* c = EditorControl::Of(editor);
  const int pos = c->PositionFromPointClose(c->ScreenToClient(wxPoint(x, y)).x, c->ScreenToClient(wxPoint(x, y)).y);
  if (pos == wxSTC_INVALID_POSITION) return std::nullopt;
  return ToOffset(pos);
}

std::function<void()> OnChange(Editor& editor, std::function<void(bool typed)> changed) {
  // The control may outlive the listener by a little while its window closes.
  struct Listener {
    std::function<void(bool)> changed;
    bool typed = false;
  };
  auto listener = std::make_shared<Listener>(Listener{std::move(changed)});
  wxStyledTextCtrl* c = EditorControl::Of(editor);
  SetupMarks(c);
  c->Bind(wxEVT_STC_CHARADDED, [listener](wxStyledTextEvent& e) {
    listener->typed = true;
    e.Skip();
  });
  c->Bind(wxEVT_STC_UPDATEUI, [listener](wxStyledTextEvent& e) {
    if (listener->changed) listener->changed(std::exchange(listener->typed, false));
    e.Skip();
  });
  return [listener] { listener->changed = nullptr; };
}

}  // namespace editorspelling
