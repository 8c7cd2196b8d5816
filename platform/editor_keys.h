#pragma once
// What each key does in zelto's editors beyond the control's own key map: one
// table (editor_keys.cpp), which every place that decides a key reads: the
// control's key map (SetupEditorKeys), the editor's own key handler (its
// clipboard keys), the memo's and the main window's (go to line).
#include <vector>

class wxKeyEvent;
class wxStyledTextCtrl;

namespace editorkeys {

enum class Action {
  kNone,  // the control's own, or no editor key at all
  // In every editor, through Editor's commands, so that the keys keep every byte too.
  kCopy,
  kCut,
  kPaste,
  // In the control's key map of the editors with the shared keys (SetupEditorKeys).
  kDeleteLine,
  kUndo,
  kRedo,
  // The main window's; the control's own use of the key is cleared from its map.
  kGoToLine,
  // The memo's: the focus moves on or back, as from the dialog's other boxes.
  kFocusNext,
  kFocusBack,
};

// A key as wx tells it: its modifiers (wxMOD_*) and its key code.
struct Key {
  int modifiers;
  int code;
  Action action;
};

const std::vector<Key>& Table();

// What the key of a key event does: kNone for any key not in the table.
Action ActionOf(const wxKeyEvent& e);

// Puts the table's keys into the control's key map: the keys of kDeleteLine,
// kUndo and kRedo run those commands, the main window's keys do nothing there.
void SetKeyMap(wxStyledTextCtrl* c);

}  // namespace editorkeys
