#include "markup/wrap.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "markup/escape.h"
#include "markup/tag_pairs.h"
#include "platform/editor.h"

namespace markup {

namespace {
void GiveFocus(Editor& editor) {
  if (editor.CanFocus()) editor.SetFocus();
}

// Each line's piece of a column (or each of several ranges) gets a pair of its
// own, the caret behind the closing tag. Empty pieces (a line that ends short
// of the column) are left alone, unless no piece has text: a column without
// width gets a pair on every line, the carets between the tags.
void WrapPieces(Editor& editor, std::string_view pair, std::size_t split) {
  const std::vector<std::string> pieces = editor.SelPieces();
  const bool any_text = std::any_of(pieces.begin(), pieces.end(), [](const std::string& p) { return !p.empty(); });
  std::vector<Editor::PieceText> wrapped;
  for (const std::string& piece : pieces) {
    if (any_text && piece.empty()) {
      wrapped.push_back({piece, 0});
      continue;
    }
    std::string text(pair.substr(0, split));
    text.append(piece).append(pair.substr(split));
    const std::size_t caret = piece.empty() ? split : text.size();
    wrapped.push_back({std::move(text), caret});
  }
  editor.ReplaceSelPieces(wrapped);
}
}  // namespace

void WrapSelection(Editor& editor, std::string_view pair) {
  if (editor.SelHasPieces()) {
    WrapPieces(editor, pair, SplitScan(pair).L - 1);
    GiveFocus(editor);
    return;
  }
  const std::string selected = editor.SelText();
  const std::size_t closing = pair.size() - SplitScan(pair).L + 1;
  {
    Editor::UndoGroup group(editor);
    editor.SetSelText(pair);
    // A closing tag is ASCII and on the caret's own line, so stepping back
    // over its bytes lands between the tags, also amid Cyrillic text.
    editor.SetSelStart(editor.SelStart() - closing);
    if (!selected.empty()) {
      editor.SetSelText(selected);
      editor.SetSelStart(editor.SelStart() + closing);
    }
  }
  GiveFocus(editor);
}

void WrapLine(Editor& editor, std::string_view pair) {
  const std::size_t g = SplitScan(pair).G;
  editor.EncloseLine(editor.CaretY(), pair.substr(0, g), pair.substr(g));
  GiveFocus(editor);
}

void EscapeSelection(Editor& editor) {
  if (editor.SelHasPieces()) {
    std::vector<Editor::PieceText> escaped;
    for (const std::string& piece : editor.SelPieces()) {
      std::string text = EscapeText(piece);
      const std::size_t caret = text.size();
      escaped.push_back({std::move(text), caret});
    }
    editor.ReplaceSelPieces(escaped);
    GiveFocus(editor);
    return;
  }
  const std::string escaped = EscapeText(editor.SelText());
  {
    Editor::UndoGroup group(editor);
    editor.SetSelText(escaped);
  }
  GiveFocus(editor);
}

}  // namespace markup
