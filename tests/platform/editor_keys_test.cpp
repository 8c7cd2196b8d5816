// The key table: each key is decided in one row, and a key is its code with
// exactly the row's modifiers.
#include "platform/editor_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <wx/event.h>

namespace {

using editorkeys::Action;

TEST(EditorKeys, EachKeyIsDecidedOnce) {
  std::set<std::pair<int, int>> seen;
  for (const editorkeys::Key& k : editorkeys::Table())
    EXPECT_TRUE(seen.insert({k.modifiers, k.code}).second) << k.modifiers << "+" << k.code;
}

wxKeyEvent KeyEvent(int code, bool control, bool shift, bool alt) {
  wxKeyEvent e(wxEVT_KEY_DOWN);
  e.m_keyCode = code;
  e.SetControlDown(control);
  e.SetShiftDown(shift);
  e.SetAltDown(alt);
  return e;
}

// The same key with other modifiers is another key, the control's own.
TEST(EditorKeys, AKeyIsItsCodeWithExactlyItsModifiers) {
  EXPECT_EQ(editorkeys::ActionOf(KeyEvent('L', true, false, false)), Action::kGoToLine);
  EXPECT_EQ(editorkeys::ActionOf(KeyEvent('L', true, true, false)), Action::kNone);
  EXPECT_EQ(editorkeys::ActionOf(KeyEvent(WXK_INSERT, true, false, false)), Action::kCopy);
  EXPECT_EQ(editorkeys::ActionOf(KeyEvent(WXK_INSERT, false, true, false)), Action::kPaste);
  EXPECT_EQ(editorkeys::ActionOf(KeyEvent(WXK_TAB, false, true, false)), Action::kFocusBack);
  EXPECT_EQ(editorkeys::ActionOf(KeyEvent(WXK_TAB, true, false, false)), Action::kNone);
  EXPECT_EQ(editorkeys::ActionOf(KeyEvent(WXK_BACK, false, true, true)), Action::kRedo);
}

}  // namespace
