#include "platform/editor_long_lines.h"

#include <wx/stc/stc.h>

namespace editorlonglines {

namespace {
// More than a typist puts in at once: a paste is coloured as it shows.
constexpr int kMostTyped = 64;
}  // namespace

void ColourTyped(wxStyledTextCtrl* c, const wxStyledTextEvent& e) {
  if (!(e.GetModificationType() & wxSTC_MOD_INSERTTEXT) || e.GetLength() > kMostTyped) return;
  if (c->GetLexer() == wxSTC_LEX_NULL) return;
  const int pos = e.GetPosition();
  // Only where the colouring had got past the insertion already: elsewhere
  // it would first colour all the text before.
  if (c->GetEndStyled() != pos) return;
  const int line = c->LineFromPosition(pos);
  if (c->GetLineEndPosition(line) - c->PositionFromLine(line) < kLongLine) return;
  c->Colourise(pos, pos + e.GetLength());
}

}  // namespace editorlonglines
