// The main window's commands reached as a user reaches them: hot keys, tag
// buttons, the edit commands of menus and toolbar, the context menu, Exit.
#include <wx/accel.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/stc/stc.h>
#include <wx/uiaction.h>

#include "platform/editor.h"
#include "platform/raw_clipboard.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/column.h"
#include "tests/support/gui_wait.h"

namespace {

// Every case starts from the line "<a" with "<" selected, so that wrapping the
// selection, wrapping the line, escaping and inserting all read differently.
void StartWithSelection(Editor& editor) {
  editor.SetText("<a\n");
  editor.SetSelStart(1);
  editor.SetSelEnd(2);
}

struct HotKeyCase {
  int key;
  int modifiers;
  const char* command;
  const char* result;
};

const HotKeyCase kHotKeys[] = {
    {WXK_F1, wxMOD_NONE, "selp", "<p><</p>a\n"},    {WXK_F2, wxMOD_NONE, "selb", "<b><</b>a\n"},
    {WXK_F3, wxMOD_NONE, "selli", "<li><</li>a\n"}, {WXK_F4, wxMOD_NONE, "selul", "<ul><</ul>a\n"},
    {WXK_F5, wxMOD_NONE, "selol", "<ol><</ol>a\n"}, {WXK_F6, wxMOD_NONE, "selh4", "<h4><</h4>a\n"},
    {WXK_F7, wxMOD_NONE, "seli", "<i><</i>a\n"},    {'1', wxMOD_ALT, "linep1", "<p><a</p>\n"},
    {'2', wxMOD_ALT, "lineb1", "<b><a</b>\n"},      {'3', wxMOD_ALT, "lineli1", "<li><a</li>\n"},
    {'4', wxMOD_ALT, "lineh4", "<h4><a</h4>\n"},    {'I', wxMOD_ALT, "linei", "<i><a</i>\n"},
};

TEST_F(MainWindowTest, HotKeysStandForTheirCommands) {
  const wxAcceleratorTable* table = form->GetAcceleratorTable();
  for (const HotKeyCase& c : kHotKeys) {
    SCOPED_TRACE(c.command);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = c.key;
    key.m_altDown = (c.modifiers & wxMOD_ALT) != 0;
    EXPECT_EQ(table->GetCommand(key), TForm1::CommandId(c.command));
  }
}

TEST_F(MainWindowTest, HotKeysWrapWhenPressed) {
  for (const HotKeyCase& c : kHotKeys) {
    SCOPED_TRACE(c.command);
    StartWithSelection(editor());
    ASSERT_TRUE(FocusForKeys(control(), wxPoint(200, 100)));
    // The simulator types the letter itself; lower case keeps Shift out of it.
    RealKey(c.key == 'I' ? 'i' : c.key, c.modifiers);
    EXPECT_TRUE(WaitFor([&] { return editor().Text() == c.result; })) << editor().Text();
  }
}

// The menu's shortcuts with the editor focused: each runs its command once,
// whether the menu or the editor's own key binding takes it.
TEST_F(MainWindowTest, MenuShortcutsRunOnce) {
  ASSERT_TRUE(FocusForKeys(control(), wxPoint(200, 100)));

  editor().SetText("one\n");
  editor().SetText("two\n");
  RunCommand("MenuItem18");
  RunCommand("MenuItem18");
  RealKey('z', wxMOD_CONTROL | wxMOD_SHIFT);  // redo
  EXPECT_TRUE(WaitFor([&] { return editor().Text() == "one\n"; })) << editor().Text();
  PumpEvents(100);
  EXPECT_EQ(editor().Text(), "one\n");

  RealKey('a', wxMOD_CONTROL);  // select all
  EXPECT_TRUE(WaitFor([&] { return editor().SelText() == "one"; }));
  RealKey('c', wxMOD_CONTROL);  // copy
  PumpEvents(100);
  editor().SetSelStart(4);
  RealKey('v', wxMOD_CONTROL);  // paste
  EXPECT_TRUE(WaitFor([&] { return editor().Text() == "oneone\n"; })) << editor().Text();
  PumpEvents(100);
  EXPECT_EQ(editor().Text(), "oneone\n");

  RealKey('n', wxMOD_CONTROL);  // New empties the document
  EXPECT_TRUE(WaitFor([&] { return editor().Content().empty(); })) << editor().Text();
}

struct ButtonCase {
  const char* button;
  const char* result;
  bool focus_back;  // the tag and escape commands give the editor the focus back
};

const ButtonCase kButtons[] = {
    {"selp", "<p><</p>a\n", true},
    {"selb", "<b><</b>a\n", true},
    {"selli", "<li><</li>a\n", true},
    {"selul", "<ul><</ul>a\n", true},
    {"selol", "<ol><</ol>a\n", true},
    {"selh4", "<h4><</h4>a\n", true},
    {"seli", "<i><</i>a\n", true},
    {"selu", "<u><</u>a\n", true},
    {"Button3", "<p style=\"text-align: center;\"><</p>a\n", true},
    {"Button4", "<p style=\"text-align: right;\"><</p>a\n", true},
    {"Button8", "<h3><</h3>a\n", true},
    {"Button9", "<h5><</h5>a\n", true},
    {"Button1", "&lt;a\n", true},
    {"linep1", "<p><a</p>\n", true},
    {"lineb1", "<b><a</b>\n", true},
    {"lineli1", "<li><a</li>\n", true},
    {"lineh4", "<h4><a</h4>\n", true},
    {"linei", "<i><a</i>\n", true},
    {"lineu", "<u><a</u>\n", true},
    {"Button6", "<p style=\"text-align: center;\"><a</p>\n", true},
    {"Button5", "<p style=\"text-align: right;\"><a</p>\n", true},
    {"br", "<br/>a\n", false},
    {"space", "&nbsp;a\n", false},
};

TEST_F(MainWindowTest, ButtonsRunTheirCommandAndHandBackTheFocus) {
  for (const ButtonCase& c : kButtons) {
    SCOPED_TRACE(c.button);
    wxWindow* button = form->FindWindow(c.button);
    ASSERT_TRUE(button);
    StartWithSelection(editor());
    Click(button);
    EXPECT_TRUE(WaitFor([&] { return editor().Text() == c.result; })) << editor().Text();
    PumpEvents(50);
    EXPECT_EQ(editor().HasFocus(), c.focus_back);
  }
}

// The commands that act on the selection, over a column of columns 2-3 on
// three lines: they change the column only, and one Undo takes it back.
struct ColumnCommandCase {
  const char* command;
  std::string lines;
  std::string expected;
};

const ColumnCommandCase kColumnCommands[] = {
    {"br", std::string(kColumnLines), "a<br/>def\ng<br/>jkl\nm<br/>pqr"},
    {"MenuItem4", std::string(kColumnLines), "a<br/>def\ng<br/>jkl\nm<br/>pqr"},
    {"space", std::string(kColumnLines), "a&nbsp;def\ng&nbsp;jkl\nm&nbsp;pqr"},
    {"selb", std::string(kColumnLines), "a<b>bc</b>def\ng<b>hi</b>jkl\nm<b>no</b>pqr"},
    {"Button3", std::string(kColumnLines),
     "a<p style=\"text-align: center;\">bc</p>def\ng<p style=\"text-align: center;\">hi</p>jkl\n"
     "m<p style=\"text-align: center;\">no</p>pqr"},
    {"Button1", "a<>&\"f\n<<<<<<\n&&&&&&", "a&lt;&gt;&\"f\n<&lt;&lt;<<<\n&&amp;&amp;&&&"},
    {"MenuItem1", std::string(kColumnLines), "a[]def\ng[]jkl\nm[]pqr"},  // paste
};

TEST_F(MainWindowTest, SelectionCommandsChangeOnlyTheColumn) {
  for (const ColumnCommandCase& c : kColumnCommands) {
    SCOPED_TRACE(c.command);
    ASSERT_TRUE(rawclip::Put("[]"));
    editor().Load(c.lines, true);
    SelectColumn(editor(), {1, 2}, {3, 4});
    RunCommand(c.command);
    EXPECT_EQ(editor().Content(), c.expected);
    EXPECT_TRUE(KeptOutsideColumn(c.lines, editor().Content(), 2, 3));
    RunCommand("MenuItem18");  // undo
    EXPECT_EQ(editor().Content(), c.lines);
    EXPECT_FALSE(editor().Modified());
  }
}

// "экранировать" with nothing selected changes nothing, and the editor still
// gets the focus back from the button.
TEST_F(MainWindowTest, EscapeWithNothingSelectedHandsBackTheFocus) {
  editor().SetText("a<b\n");
  editor().SetSelStart(2);
  form->Button1->SetFocus();
  ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == form->Button1; }));
  Click(form->Button1);
  EXPECT_TRUE(WaitFor([&] { return editor().HasFocus(); }));
  EXPECT_EQ(editor().Text(), "a<b\n");
  EXPECT_EQ(editor().SelStart(), 2u);
  EXPECT_EQ(editor().SelText(), "");
}

// Menu items, context-menu items and tools share these ids (see the layout
// tests), so driving the ids drives all three.
TEST_F(MainWindowTest, EditCommandsActOnTheEditor) {
  editor().SetText("abc\n");
  RunCommand("MenuItem22");  // select all
  EXPECT_EQ(editor().SelText(), "abc");
  RunCommand("MenuItem2");  // copy
  editor().SetSelStart(4);
  RunCommand("MenuItem1");  // paste
  EXPECT_EQ(editor().Text(), "abcabc\n");
  editor().SetSelStart(1);
  editor().SetSelEnd(4);
  RunCommand("MenuItem3");  // cut
  EXPECT_EQ(editor().Text(), "abc\n");
  RunCommand("MenuItem18");  // undo
  EXPECT_EQ(editor().Text(), "abcabc\n");
  RunCommand("MenuItem19");  // redo
  EXPECT_EQ(editor().Text(), "abc\n");
  RunCommand("MenuItem1");  // paste what was cut
  EXPECT_EQ(editor().Text(), "abcabc\n");
}

TEST_F(MainWindowTest, CutWithNothingSelectedChangesNothing) {
  editor().SetText("abc\n");
  RunCommand("MenuItem22");
  RunCommand("MenuItem2");
  editor().SetSelStart(2);
  RunCommand("MenuItem3");
  EXPECT_EQ(editor().Text(), "abc\n");
  RunCommand("MenuItem1");  // the clipboard still holds the copy
  EXPECT_EQ(editor().Text(), "aabcbc\n");
}

TEST_F(MainWindowTest, RightClickOpensTheContextMenu) {
  editor().SetText("x\n");
  RunCommand("MenuItem22");
  RunCommand("MenuItem2");
  editor().SetSelStart(2);
  bool opened = false;
  form->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
    opened = opened || e.GetMenu() == form->PopupMenu1;
    e.Skip();
    // Choose the first item, "вставить", with the keyboard.
    if (opened)
      wxTheApp->CallAfter([] {
        wxUIActionSimulator keys;
        keys.Char(WXK_DOWN);
        keys.Char(WXK_RETURN);
      });
  });
  wxUIActionSimulator sim;
  sim.MouseMove(control()->GetScreenRect().GetPosition() + wxPoint(300, 200));
  PumpEvents(30);
  sim.MouseClick(wxMOUSE_BTN_RIGHT);
  EXPECT_TRUE(WaitFor([&] { return editor().Text() == "xx\n"; })) << editor().Text();
  EXPECT_TRUE(opened);
}

TEST_F(MainWindowTest, ExitClosesAnUnchangedDocument) {
  RunCommand("MenuItem13");
  EXPECT_TRUE(WaitFor([&] { return !form; }));
}

}  // namespace
