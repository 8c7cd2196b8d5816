// Column and several selections: a selection of pieces, each edited on its own.
#include "platform/editor.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>
#include <wx/stc/stc.h>

#include "platform/editor_internal.h"

using editorimpl::IsColumn;
using editorimpl::RangeText;
using editorimpl::SeveralRanges;
using editorimpl::ToPos;

namespace {
// One piece of the selection in control positions. `space` says how far past
// its line's end it starts, where the control allows a column to reach there.
struct Piece {
  std::size_t from, to, space;
  int number;  // the control's own
};

// The pieces in the order of the text.
std::vector<Piece> PiecesOf(wxStyledTextCtrl* c) {
  std::vector<Piece> pieces;
  for (int i = 0; i < c->GetSelections(); ++i) {
    const int space = std::min(c->GetSelectionNAnchorVirtualSpace(i), c->GetSelectionNCaretVirtualSpace(i));
    pieces.push_back({static_cast<std::size_t>(c->GetSelectionNStart(i)),
                      static_cast<std::size_t>(c->GetSelectionNEnd(i)), static_cast<std::size_t>(space), i});
  }
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.from < b.from; });
  return pieces;
}

// What goes into a piece: where it lies past the line's end, spaces reach it first.
std::string Filled(const Piece& piece, std::string_view text) {
  std::string put(text.empty() ? 0 : piece.space, ' ');
  put.append(text);
  return put;
}

// Carets at `carets`, in the order of the text: as a column without width
// when it was a column and they stand one above the other, else one each.
void PlaceCarets(wxStyledTextCtrl* c, const std::vector<std::size_t>& carets, bool column, bool from_below,
                 std::size_t main) {
  const int first_column = c->GetColumn(ToPos(carets.front()));
  const bool aligned =
      std::all_of(carets.begin(), carets.end(), [&](std::size_t p) { return c->GetColumn(ToPos(p)) == first_column; });
  c->SetEmptySelection(ToPos(carets.front()));
  if (column && aligned && carets.size() > 1) {
    c->SetRectangularSelectionAnchor(ToPos(from_below ? carets.back() : carets.front()));
    c->SetRectangularSelectionCaret(ToPos(from_below ? carets.front() : carets.back()));
  } else {
    for (std::size_t i = 1; i < carets.size(); ++i) c->AddSelection(ToPos(carets[i]), ToPos(carets[i]));
    c->SetMainSelection(static_cast<int>(main));
  }
  c->EnsureCaretVisible();
}
}  // namespace

bool Editor::SelHasPieces() const { return SeveralRanges(ctrl_); }

std::vector<std::string> Editor::SelPieces() const {
  std::vector<std::string> texts;
  for (const Piece& p : PiecesOf(ctrl_)) texts.push_back(RangeText(ctrl_, p.from, p.to));
  return texts;
}

void Editor::TypeText(std::string_view text) {
  if (!SelHasPieces()) {
    SetSelText(text);
    return;
  }
  ReplaceSelPieces(std::vector<PieceText>(PiecesOf(ctrl_).size(), PieceText{std::string(text), text.size()}));
}

void Editor::ReplaceSelPieces(const std::vector<PieceText>& given) {
  const std::vector<Piece> pieces = PiecesOf(ctrl_);
  if (given.size() != pieces.size()) return;
  // Filtered first, so that each caret lands behind the same character.
  std::vector<PieceText> texts = given;
  if (insert_filter_) {
    for (PieceText& t : texts) {
      t.caret = Filtered(std::string_view(t.text).substr(0, t.caret)).size();
      t.text = Filtered(t.text);
    }
  }
  const bool column = IsColumn(ctrl_);
  const bool from_below = column && ctrl_->GetRectangularSelectionAnchor() > ctrl_->GetRectangularSelectionCaret();
  const int main_number = ctrl_->GetMainSelection();
  std::vector<std::string> puts(pieces.size());
  std::vector<bool> changed(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    changed[i] = texts[i].text != RangeText(ctrl_, pieces[i].from, pieces[i].to);
    if (changed[i]) puts[i] = Filled(pieces[i], texts[i].text);
  }
  if (std::find(changed.begin(), changed.end(), true) != changed.end()) {
    UndoGroup group(*this);
    // From the end, so that the pieces before keep their positions.
    for (std::size_t i = pieces.size(); i-- > 0;)
      if (changed[i]) ReplaceRange(pieces[i].from, pieces[i].to, puts[i]);
  }
  std::vector<std::size_t> carets(pieces.size());
  std::size_t grown = 0, shrunk = 0, main = 0;  // how much the pieces before have changed in length
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::size_t from = pieces[i].from + grown - shrunk;
    const std::size_t length = pieces[i].to - pieces[i].from;
    if (changed[i]) {
      const std::size_t spaces = puts[i].size() - texts[i].text.size();
      carets[i] = from + spaces + std::min(texts[i].caret, texts[i].text.size());
      grown += puts[i].size();
      shrunk += length;
    } else {
      carets[i] = from + std::min(texts[i].caret, length);
    }
    if (pieces[i].number == main_number) main = i;
  }
  PlaceCarets(ctrl_, carets, column, from_below, main);
}

void Editor::SetPiecesText(std::string_view text) {
  const std::vector<Piece> pieces = PiecesOf(ctrl_);
  const bool deletes = std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.to > p.from; });
  if (!deletes && text.empty()) return;
  UndoGroup group(*this);
  for (std::size_t i = pieces.size() - 1; i > 0; --i) ReplaceRange(pieces[i].from, pieces[i].to, {});
  const std::string put = Filled(pieces.front(), text);
  const std::size_t length = ReplaceRange(pieces.front().from, pieces.front().to, put);
  ctrl_->GotoPos(ToPos(pieces.front().from + length));
}

void Editor::PasteIntoColumn(std::string_view text) {
  const std::vector<Piece> pieces = PiecesOf(ctrl_);
  const int top = ctrl_->LineFromPosition(ToPos(pieces.front().from));
  // The column's left edge: lines that end short of it have their piece at their end.
  int left = 0;
  for (const Piece& p : pieces) left = std::max(left, ctrl_->GetColumn(ToPos(p.from)) + ToPos(p.space));
  // Line ends after the last line bring no more lines, as with the control's own.
  while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  UndoGroup group(*this);
  for (std::size_t i = pieces.size(); i-- > 0;) ReplaceRange(pieces[i].from, pieces[i].to, {});
  for (int line = top;; ++line) {
    const std::size_t end = text.find('\n');
    const std::string_view part = text.substr(0, end);
    if (line >= ctrl_->GetLineCount()) {
      const std::size_t length = static_cast<std::size_t>(ctrl_->GetLength());
      ReplaceRange(length, length, "\n");
    }
    if (!part.empty()) {
      // A line that ends short of the column is filled up to it with spaces.
      const int at = ctrl_->FindColumn(line, left);
      const int spaces = at == ctrl_->GetLineEndPosition(line) ? std::max(0, left - ctrl_->GetColumn(at)) : 0;
      std::string put(static_cast<std::size_t>(spaces), ' ');
      put.append(part);
      ReplaceRange(static_cast<std::size_t>(at), static_cast<std::size_t>(at), put);
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  ctrl_->GotoPos(ctrl_->FindColumn(top, left));
  ctrl_->EnsureCaretVisible();
}
