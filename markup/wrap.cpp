#include "markup/wrap.h"

#include <string>

#include "markup/escape.h"
#include "markup/tag_pairs.h"
#include "platform/editor.h"

namespace markup {

namespace {
void GiveFocus(Editor& editor) {
  if (editor.CanFocus()) editor.SetFocus();
}
}  // namespace

void WrapSelection(Editor& editor, std::string_view pair) {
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
  const std::string escaped = EscapeText(editor.SelText());
  {
    Editor::UndoGroup group(editor);
    editor.SetSelText(escaped);
  }
  GiveFocus(editor);
}

}  // namespace markup
