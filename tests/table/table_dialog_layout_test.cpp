// The table import dialog's layout and focus, through its real widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

#include "platform/editor_control.h"
#include "tests/table/table_dialog_fixture.h"

namespace {

TEST_F(TableDialogTest, LaidOutAsTheForm) {
  EXPECT_EQ(dialog_->GetTitle(), wxString::FromUTF8("Создание таблицы"));
  EXPECT_EQ(dialog_->GetClientSize(), wxSize(552, 502));
  EXPECT_FALSE(dialog_->HasFlag(wxRESIZE_BORDER));
  EXPECT_FALSE(dialog_->HasFlag(wxMINIMIZE_BOX));
  EXPECT_FALSE(dialog_->HasFlag(wxMAXIMIZE_BOX));
  EXPECT_TRUE(dialog_->HasFlag(wxCLOSE_BOX));
  ASSERT_EQ(dialog_->PageControl1->GetPageCount(), 1u);
  EXPECT_EQ(dialog_->PageControl1->GetPageText(0), wxString::FromUTF8("Вставить из html файла"));
  EXPECT_EQ(dialog_->PageControl1->GetSize(), dialog_->GetClientSize());

  EXPECT_EQ(dialog_->Label7->GetLabel(), wxString::FromUTF8("Путь:"));
  EXPECT_EQ(dialog_->Button3->GetLabel(), "...");
  EXPECT_EQ(dialog_->Button4->GetLabel(), wxString::FromUTF8("вставить"));
  EXPECT_EQ(dialog_->Button5->GetLabel(), wxString::FromUTF8("отмена"));
  // Wrapping to the label's width turns spaces into line breaks; the text and
  // its own line break stay.
  wxString instruction = dialog_->Label1->GetLabel();
  EXPECT_NE(instruction.Find(wxString::FromUTF8("html;\n2)")), wxNOT_FOUND);
  instruction.Replace("\n", " ");
  EXPECT_EQ(instruction,
            wxString::FromUTF8("1) Сохраняете таблицу из Microsoft Word или Writer Open Office в формате html; "
                               "2) Открываете в html editor воспользовавшись этой формой."));
  EXPECT_TRUE(dialog_->Edit2->GetValue().empty());
  EXPECT_EQ(dialog_->Memo1->Content(), "");

  const struct {
    wxWindow* window;
    wxRect rect;
  } places[] = {
      {dialog_->Label7, {20, 10, 39, 18}},    {dialog_->Edit2, {4, 26, 496, 27}},
      {dialog_->Button3, {500, 24, 32, 25}},  {EditorControl::Of(*dialog_->Memo1), {4, 58, 528, 312}},
      {dialog_->Label1, {4, 378, 512, 60}},   {dialog_->Button4, {181, 440, 75, 25}},
      {dialog_->Button5, {261, 440, 75, 25}},
  };
  for (const auto& p : places) {
    EXPECT_EQ(p.window->GetParent(), dialog_->TabSheet2) << p.window->GetName();
    EXPECT_EQ(p.window->GetRect(), p.rect) << p.window->GetName();
  }
}

TEST_F(TableDialogTest, TabOrder) {
  std::vector<wxWindow*> focusable;
  for (wxWindow* child : dialog_->TabSheet2->GetChildren())
    if (child->AcceptsFocus()) focusable.push_back(child);
  const std::vector<wxWindow*> expected = {dialog_->Edit2, dialog_->Button3, dialog_->Button4,
                                           EditorControl::Of(*dialog_->Memo1), dialog_->Button5};
  EXPECT_EQ(focusable, expected);
}

TEST_F(TableDialogTest, TabMovesTheFocusOnFromTheMemo) {
  // The memo is a text box, not a code editor: Tab and Shift+Tab move on and
  // back as in the other boxes. Ctrl+Tab and Ctrl+Shift+Tab did so already.
  const struct {
    int modifiers;
    wxWindow* next;
  } cases[] = {
      {wxMOD_NONE, dialog_->Button5},
      {wxMOD_SHIFT, dialog_->Button4},
      {wxMOD_CONTROL, dialog_->Button5},
      {wxMOD_CONTROL | wxMOD_SHIFT, dialog_->Button4},
  };
  dialog_->Memo1->Load("abc", true);
  ShowModalWhile([&] {
    for (const auto& c : cases) {
      PressKey(EditorControl::Of(*dialog_->Memo1), WXK_TAB, c.modifiers);
      EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == c.next; }))
          << c.modifiers << ": the focus is on "
          << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : "nothing");
    }
    dialog_->Button5Click();
  });
  EXPECT_EQ(dialog_->Memo1->Content(), "abc");
}

TEST_F(TableDialogTest, ShownTheButtonsFitInThePageAndTheMemoHasAnEdge) {
  ShowModalWhile([&] {
    ASSERT_TRUE(WaitFor([&] { return EditorControl::Of(*dialog_->Memo1)->IsShownOnScreen(); }));
    PumpEvents(300);
    // The page is as tall as the theme's tab header leaves it.
    const wxRect page(dialog_->TabSheet2->GetClientSize());
    for (wxWindow* child : dialog_->TabSheet2->GetChildren())
      EXPECT_TRUE(page.Contains(child->GetRect())) << child->GetName() << " leaves the page of height " << page.height;
    for (wxWindow* button : {dialog_->Button4, dialog_->Button5})
      EXPECT_FALSE(button->GetRect().Intersects(dialog_->Label1->GetRect())) << button->GetName();

    // An empty memo shows where it is: a border takes room, and on the screen
    // the rows about its top edge are not all of the page's colour, which the
    // row a few pixels above shows.
    wxWindow* memo = EditorControl::Of(*dialog_->Memo1);
    EXPECT_LT(memo->GetClientSize().y, memo->GetSize().y);
    const wxRect on_screen = memo->GetScreenRect();
    wxScreenDC screen;
    wxBitmap shot(1, 7);
    {
      wxMemoryDC grab(shot);
      grab.Blit(0, 0, 1, 7, &screen, on_screen.x + on_screen.width / 2, on_screen.y - 4);
    }
    const wxImage pixels = shot.ConvertToImage();
    const auto colour = [&](int y) {
      return wxColour(pixels.GetRed(0, y), pixels.GetGreen(0, y), pixels.GetBlue(0, y));
    };
    bool edge = false;
    for (int y = 2; y < 7; ++y) edge = edge || colour(y) != colour(0);
    EXPECT_TRUE(edge) << "around its top the memo has the page's colour, " << colour(0).GetAsString();
    dialog_->Button5Click();
  });
}

TEST_F(TableDialogTest, PageControlHoldsTheInitialFocus) {
  wxWindow* focused = nullptr;
  ShowModalWhile([&] {
    WaitFor([&] { return wxWindow::FindFocus() == dialog_->PageControl1; });
    focused = wxWindow::FindFocus();
    dialog_->Button5Click();
  });
  EXPECT_EQ(focused, dialog_->PageControl1);
}

}  // namespace
