#include "platform/editor_braces.h"

#include <algorithm>
#include <wx/stc/stc.h>

namespace {

// The partner a bracket seeks and the way it lies, or 0 for no bracket.
char Opposite(char brace, int* direction) {
  switch (brace) {
    case '(': *direction = 1; return ')';
    case '[': *direction = 1; return ']';
    case '{': *direction = 1; return '}';
    case '<': *direction = 1; return '>';
    case ')': *direction = -1; return '(';
    case ']': *direction = -1; return '[';
    case '}': *direction = -1; return '{';
    case '>': *direction = -1; return '<';
    default: return 0;
  }
}

}  // namespace

std::optional<int> MatchBrace(wxStyledTextCtrl* c, int at, int reach) {
  const int length = c->GetLength();
  if (at < 0 || at >= length) return wxSTC_INVALID_POSITION;
  const char brace = static_cast<char>(c->GetCharAt(at));
  int direction = 0;
  const char seek = Opposite(brace, &direction);
  if (!seek) return wxSTC_INVALID_POSITION;
  const int style = c->GetStyleAt(at);
  const int end_styled = c->GetEndStyled();
  // The stretch looked through, [from, to), read in place: brackets are ASCII,
  // never part of a UTF-8 letter.
  const int from = direction > 0 ? at + 1 : std::max(0, at - reach);
  const int to = direction > 0 ? std::min(length, at + 1 + reach) : at;
  if (to <= from) return wxSTC_INVALID_POSITION;
  const char* text = c->GetRangePointer(from, to - from);
  int depth = 1;
  for (int k = direction > 0 ? 0 : to - from - 1; k >= 0 && k < to - from; k += direction) {
    const char ch = text[k];
    if (ch != brace && ch != seek) continue;
    const int pos = from + k;
    // Brackets of another colour (in a string, a comment) do not count, as in
    // the control's own search; text not yet coloured counts whatever it is.
    if (pos <= end_styled && c->GetStyleAt(pos) != style) continue;
    depth += ch == brace ? 1 : -1;
    if (depth == 0) return pos;
  }
  const bool whole_text = direction > 0 ? to == length : from == 0;
  if (whole_text) return wxSTC_INVALID_POSITION;
  return std::nullopt;
}

void HighlightBraces(wxStyledTextCtrl* c) {
  const int caret = c->GetCurrentPos();
  auto is_brace = [c](int pos) {
    if (pos < 0 || pos >= c->GetLength()) return false;
    int direction = 0;
    return Opposite(static_cast<char>(c->GetCharAt(pos)), &direction) != 0;
  };
  int at = wxSTC_INVALID_POSITION;
  if (is_brace(caret)) at = caret;
  else if (is_brace(caret - 1)) at = caret - 1;
  const std::optional<int> match =
      at == wxSTC_INVALID_POSITION ? std::optional<int>() : MatchBrace(c, at);
  if (!match) c->BraceHighlight(wxSTC_INVALID_POSITION, wxSTC_INVALID_POSITION);
  else if (*match == wxSTC_INVALID_POSITION) c->BraceBadLight(at);
  else c->BraceHighlight(at, *match);
}
