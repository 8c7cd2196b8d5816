#include "platform/editor_keys.h"

#include <wx/event.h>
#include <wx/stc/stc.h>

namespace editorkeys {

const std::vector<Key>& Table() {
  static const std::vector<Key> kTable = {
      {wxMOD_CONTROL, 'C', Action::kCopy},
      {wxMOD_CONTROL, WXK_INSERT, Action::kCopy},
      {wxMOD_CONTROL, 'X', Action::kCut},
      {wxMOD_SHIFT, WXK_DELETE, Action::kCut},
      {wxMOD_CONTROL, 'V', Action::kPaste},
      {wxMOD_SHIFT, WXK_INSERT, Action::kPaste},
      // Ctrl+Y deletes the line rather than redoing.
      {wxMOD_CONTROL, 'Y', Action::kDeleteLine},
      {wxMOD_ALT, WXK_BACK, Action::kUndo},
      {wxMOD_CONTROL | wxMOD_SHIFT, 'Z', Action::kRedo},
      {wxMOD_ALT | wxMOD_SHIFT, WXK_BACK, Action::kRedo},
      // In place of the control's cut of the line.
      {wxMOD_CONTROL, 'L', Action::kGoToLine},
      {wxMOD_NONE, WXK_TAB, Action::kFocusNext},
      {wxMOD_SHIFT, WXK_TAB, Action::kFocusBack},
  };
  return kTable;
}

Action ActionOf(const wxKeyEvent& e) {
  const int modifiers = e.GetModifiers();
  const int code = e.GetKeyCode();
  for (const Key& k : Table())
    if (k.modifiers == modifiers && k.code == code) return k.action;
  return Action::kNone;
}

namespace {

// The control's own names for the keys and modifiers of the table.
int ControlKey(int code) {
  switch (code) {
    case WXK_BACK: return wxSTC_KEY_BACK;
    case WXK_TAB: return wxSTC_KEY_TAB;
    case WXK_DELETE: return wxSTC_KEY_DELETE;
    case WXK_INSERT: return wxSTC_KEY_INSERT;
    default: return code;  // letters
  }
}

int ControlModifiers(int modifiers) {
  return (modifiers & wxMOD_CONTROL ? wxSTC_KEYMOD_CTRL : 0) | (modifiers & wxMOD_SHIFT ? wxSTC_KEYMOD_SHIFT : 0) |
         (modifiers & wxMOD_ALT ? wxSTC_KEYMOD_ALT : 0);
}

}  // namespace

void SetKeyMap(wxStyledTextCtrl* c) {
  for (const Key& k : Table()) {
    const int key = ControlKey(k.code), modifiers = ControlModifiers(k.modifiers);
    switch (k.action) {
      case Action::kDeleteLine: c->CmdKeyAssign(key, modifiers, wxSTC_CMD_LINEDELETE); break;
      case Action::kUndo: c->CmdKeyAssign(key, modifiers, wxSTC_CMD_UNDO); break;
      case Action::kRedo: c->CmdKeyAssign(key, modifiers, wxSTC_CMD_REDO); break;
      // A cleared key is still the control's (it does nothing), so the window
      // takes it before the control sees it.
      case Action::kGoToLine: c->CmdKeyClear(key, modifiers); break;
      default: break;
    }
  }
}

}  // namespace editorkeys
