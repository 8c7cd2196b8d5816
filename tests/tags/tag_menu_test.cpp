// Tag help as the main window wires it in: its Edit menu item, on at first and
// kept between runs, and typing in the main editor.
#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/stc/stc.h>

#include "app/settings.h"
#include "platform/editor.h"
#include "tags/tag_help.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/gui_wait.h"

namespace {

using TagMenuTest = MainWindowTest;

wxMenuItem* CloseTagsItem(TForm1& form) { return form.GetMenuBar()->FindItem(TagHelp::CloseTagsId()); }

TEST_F(TagMenuTest, CloseTagsIsACheckedEditItemAtFirstAndKeptBetweenRuns) {
  wxMenuItem* item = CloseTagsItem(*form);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetItemLabelText().utf8_string(), "Закрывать теги");
  EXPECT_TRUE(item->IsCheckable());
  EXPECT_TRUE(item->IsChecked());
  EXPECT_EQ(item->GetMenu(), form->GetMenuBar()->GetMenu(form->GetMenuBar()->FindMenu(wxString::FromUTF8("Правка"))));

  // Unchecked as a click on the item does it.
  item->Check(false);
  wxCommandEvent click(wxEVT_MENU, TagHelp::CloseTagsId());
  click.SetInt(0);
  form->ProcessWindowEvent(click);
  EXPECT_FALSE(settings::ReadBool("CloseTags", true));

  form->Destroy();
  ASSERT_TRUE(WaitFor([&] { return !form; }));
  MainWindowTest::SetUp();
  EXPECT_FALSE(CloseTagsItem(*form)->IsChecked());
  settings::WriteBool("CloseTags", true);
}

TEST_F(TagMenuTest, TypingInTheMainEditorClosesTags) {
  ASSERT_TRUE(FocusForKeys(control(), wxPoint(100, 50)));
  RealText("<ol><li>");
  EXPECT_EQ(editor().Content(), "<ol><li></li></ol>");
  EXPECT_EQ(editor().SelStart(), 9u);
}

// The keys reach the menu with the editor focused: the control has none of
// them (with Ctrl and Alt together it would take a key for AltGr and type it).
TEST_F(TagMenuTest, KeysJumpToThePartnerAndSelectTheElement) {
  ASSERT_TRUE(FocusForKeys(control(), wxPoint(100, 50)));
  editor().Load("<ol>\n<li>a</li>\n</ol>", true);
  editor().SetSelStart(3);
  RealKey('m', wxMOD_CONTROL | wxMOD_SHIFT);
  EXPECT_EQ(editor().SelStart(), 19u);
  RealKey('a', wxMOD_CONTROL | wxMOD_SHIFT);
  EXPECT_EQ(editor().SelText(), "<ol>\n<li>a</li>\n</ol>");
  EXPECT_EQ(editor().Content(), "<ol>\n<li>a</li>\n</ol>");
}

}  // namespace
