// The clipboard: cut, copy and paste that keep every byte, and the keys for them.
#include "platform/editor.h"

#include <optional>
#include <string>
#include <wx/stc/stc.h>

#include "platform/editor_internal.h"
#include "platform/editor_keys.h"
#include "platform/line_store.h"
#include "platform/raw_clipboard.h"

using editorimpl::IsColumn;
using editorimpl::SeveralRanges;

void Editor::OnKeyDown(wxKeyEvent& e) {
  // The control's own cut, copy and paste keys go through our commands, so
  // that the keys keep every byte too.
  switch (editorkeys::ActionOf(e)) {
    case editorkeys::Action::kCopy: Copy(); break;
    case editorkeys::Action::kCut: Cut(); break;
    case editorkeys::Action::kPaste: Paste(); break;
    default: e.Skip(); break;
  }
}

void Editor::Cut() {
  if (ctrl_->GetSelectionEmpty()) return;
  if (SeveralRanges(ctrl_)) {
    ctrl_->Cut();
    return;
  }
  // Nothing is deleted that did not reach the clipboard.
  if (rawclip::Put(SelText())) SetSelText({});
}

void Editor::Copy() {
  if (ctrl_->GetSelectionEmpty()) return;
  if (SeveralRanges(ctrl_)) {
    ctrl_->Copy();
    return;
  }
  rawclip::Put(SelText());
}

void Editor::Paste() {
  std::optional<std::string> own = rawclip::TakeOwn();
  if (SelHasPieces()) {
    // Text from other programs too: the control's own paste would put it in
    // once, at the column's corner, unless it was copied as a column.
    if (!own) own = rawclip::TakeText();
    if (!own) return;
    const std::string text = linestore::ToLf(*own);
    if (IsColumn(ctrl_) && text.find('\n') != std::string::npos) PasteIntoColumn(text);
    else TypeText(text);
    return;
  }
  // Text from other programs is valid UTF-8 without NUL; the control's own
  // paste takes it as well as we could, columns included, and makes its line
  // ends LF.
  if (!own) {
    ctrl_->Paste();
    return;
  }
  UndoGroup group(*this);
  SetSelText(linestore::ToLf(*own));
  ctrl_->EnsureCaretVisible();
}
