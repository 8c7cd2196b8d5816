// The link dialog through its real widgets, with a plain frame and editor
// standing in for the main window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "encoding/encoding.h"
#include "markup/link_dialog.h"
#include "platform/editor.h"
#include "tests/support/editor_frame.h"
#include "tests/support/gui_wait.h"

namespace {

std::string Utf8(const wxString& s) { return s.utf8_string(); }

class LinkDialog : public WithEditorFrame<> {
 protected:
  void SetUp() override {
    WithEditorFrame::SetUp();
    dialog_ = new TfLink(frame_, ed());  // the frame's child: it goes with the frame
  }

  // The document "see пример here" with "пример" selected.
  void SelectWord() {
    frame_->Start("see пример here");
    ed().SetSelStart(5);
    ed().SetSelEnd(17);
    ASSERT_EQ(ed().SelText(), "пример");
  }

  static void Click(wxButton* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
  }

  // Types into a field as the user does, one wxEVT_TEXT after another.
  static void Type(wxTextCtrl* field, const char* text) { field->SetValue(wxString::FromUTF8(text)); }

  template <class Box>
  void Choose(Box* box, int item) {
    box->SetSelection(item);
    wxCommandEvent change(std::is_same_v<Box, wxChoice> ? wxEVT_CHOICE : wxEVT_COMBOBOX, box->GetId());
    change.SetInt(item);
    change.SetEventObject(box);
    box->ProcessWindowEvent(change);
  }

  // A real key from the X server, into the field that has the focus.
  void Press(int key) {
    ASSERT_TRUE(FocusForKeys(dialog_->Edit1));
    wxUIActionSimulator().Char(key);
  }

  // Whether `w`, or a part of it (the entry of a list), has the focus.
  static bool Focused(wxWindow* w) {
    wxWindow* focus = wxWindow::FindFocus();
    return focus && (focus == w || w->IsDescendant(focus));
  }

  TfLink* dialog_ = nullptr;
};

TEST_F(LinkDialog, HoldsTheFieldsTheKindsAndTheTargets) {
  EXPECT_EQ(Utf8(dialog_->GetTitle()), "Создание ссылки");
  EXPECT_EQ(Utf8(dialog_->Button1->GetLabel()), "Вставить");
  EXPECT_EQ(Utf8(dialog_->Button2->GetLabel()), "Отмена");
  const char* kinds[] = {"https://", "http://", "mailto:", "ftp://", "файл", "якорь"};
  ASSERT_EQ(dialog_->ComboBox1->GetCount(), std::size(kinds));
  for (unsigned i = 0; i < std::size(kinds); ++i) EXPECT_EQ(Utf8(dialog_->ComboBox1->GetString(i)), kinds[i]);
  const char* targets[] = {"", "_blank", "_self", "_parent", "_top"};
  ASSERT_EQ(dialog_->ComboBox2->GetCount(), std::size(targets));
  for (unsigned i = 0; i < std::size(targets); ++i) EXPECT_EQ(Utf8(dialog_->ComboBox2->GetString(i)), targets[i]);
  EXPECT_EQ(dialog_->ComboBox1->GetSelection(), 0);
  EXPECT_EQ(dialog_->ComboBox2->GetValue(), "");
  // Every field stands inside the dialog, whatever the theme's font.
  for (wxWindow* w : {static_cast<wxWindow*>(dialog_->Edit1), static_cast<wxWindow*>(dialog_->ComboBox1),
                      static_cast<wxWindow*>(dialog_->ComboBox2), static_cast<wxWindow*>(dialog_->Edit2),
                      static_cast<wxWindow*>(dialog_->Edit3), static_cast<wxWindow*>(dialog_->Button1),
                      static_cast<wxWindow*>(dialog_->Button2)}) {
    EXPECT_LE(w->GetRect().GetRight(), dialog_->GetClientSize().x) << Utf8(w->GetName());
    EXPECT_LE(w->GetRect().GetBottom(), dialog_->GetClientSize().y) << Utf8(w->GetName());
    EXPECT_GE(w->GetSize().x, w->GetBestSize().x) << Utf8(w->GetName());
  }
}

TEST_F(LinkDialog, ShowsTheSelectionAsTextWithTheFocusOnAnEmptyAddress) {
  SelectWord();
  bool focused = false;
  EXPECT_EQ(ShowModalWhile(*dialog_,
                           [&] {
                             focused = WaitFor([&] { return dialog_->Edit1->HasFocus(); });
                             EXPECT_EQ(dialog_->Edit1->GetValue(), "");
                             EXPECT_EQ(Utf8(dialog_->Edit2->GetValue()), "пример");
                             EXPECT_EQ(dialog_->Edit3->GetValue(), "");
                             EXPECT_FALSE(dialog_->Button1->IsEnabled());
                             Click(dialog_->Button2);
                           }),
            wxID_CANCEL);
  EXPECT_TRUE(focused);
}

TEST_F(LinkDialog, EnterInsertsWithTheTextEditedAndKeepsTheTagsOfTheSelection) {
  frame_->Start("<b>жирный</b>");
  ed().SelectAll();
  EXPECT_EQ(ShowModalWhile(*dialog_,
                           [&] {
                             Press('x');  // typed into the address field
                             EXPECT_TRUE(WaitFor([&] { return dialog_->Edit1->GetValue() == "x"; }));
                             Press(WXK_RETURN);
                           }),
            wxID_OK);
  EXPECT_EQ(ed().Content(), "<a href=\"https://x\"><b>жирный</b></a>");
}

// The kind is a choice with no caret, Tab passes over the target list's arrow,
// and Enter inserts from whichever field has the focus.
TEST_F(LinkDialog, TabGoesFieldByFieldAndEnterInsertsFromEach) {
  wxWindow* const fields[] = {dialog_->ComboBox1, dialog_->ComboBox2, dialog_->Edit2, dialog_->Edit3};
  for (std::size_t tabs = 1; tabs <= std::size(fields); ++tabs) {
    SCOPED_TRACE(tabs);
    SelectWord();
    EXPECT_EQ(ShowModalWhile(*dialog_,
                             [&] {
                               Press('x');
                               for (std::size_t t = 0; t < tabs; ++t) {
                                 wxUIActionSimulator().Char(WXK_TAB);
                                 ASSERT_TRUE(WaitFor([&] { return Focused(fields[t]); })) << t;
                               }
                               wxUIActionSimulator().Char(WXK_RETURN);
                               WaitFor([&] { return !dialog_->IsModal(); });
                             }),
              wxID_OK);
    EXPECT_EQ(ed().Content(), "see <a href=\"https://x\">пример</a> here");
    ed().Undo();
  }
}

TEST_F(LinkDialog, InsertStaysOffWhileTheAddressIsBlank) {
  SelectWord();
  EXPECT_EQ(ShowModalWhile(*dialog_,
                           [&] {
                             Type(dialog_->Edit1, "a");
                             EXPECT_TRUE(dialog_->Button1->IsEnabled());
                             Type(dialog_->Edit1, "  ");
                             EXPECT_FALSE(dialog_->Button1->IsEnabled());
                             // Enter does nothing then: the dialog stays up.
                             Press(WXK_RETURN);
                             PumpEvents(200);
                             EXPECT_TRUE(dialog_->IsModal());
                             dialog_->Button1Click();  // even when called, nothing goes in
                             EXPECT_TRUE(dialog_->IsModal());
                             Click(dialog_->Button2);
                           }),
            wxID_CANCEL);
  EXPECT_EQ(ed().Content(), "see пример here");
}

TEST_F(LinkDialog, KeepsKindAndTargetAndFillsTheRestAnew) {
  SelectWord();
  EXPECT_EQ(ShowModalWhile(*dialog_,
                           [&] {
                             Type(dialog_->Edit1, "example.org");
                             Type(dialog_->Edit3, "подсказка");
                             Choose(dialog_->ComboBox1, 1);  // http://
                             Choose(dialog_->ComboBox2, 4);  // _top
                             Click(dialog_->Button1);
                           }),
            wxID_OK);
  EXPECT_EQ(ed().Content(), "see <a href=\"http://example.org\" target=\"_top\" title=\"подсказка\">пример</a> here");

  frame_->Start("второй");
  ed().SelectAll();
  EXPECT_EQ(ShowModalWhile(*dialog_,
                           [&] {
                             EXPECT_EQ(dialog_->Kind(), markup::LinkKind::kHttp);
                             EXPECT_EQ(dialog_->ComboBox2->GetValue(), "_top");
                             EXPECT_EQ(dialog_->Edit1->GetValue(), "");
                             EXPECT_EQ(dialog_->Edit3->GetValue(), "");
                             EXPECT_EQ(Utf8(dialog_->Edit2->GetValue()), "второй");
                             Type(dialog_->Edit1, "b.ru");
                             Click(dialog_->Button1);
                           }),
            wxID_OK);
  EXPECT_EQ(ed().Content(), "<a href=\"http://b.ru\" target=\"_top\">второй</a>");
}

TEST_F(LinkDialog, ASelectedAddressGoesToTheAddressWithItsKind) {
  const struct {
    const char* selection;
    const char* address;
    markup::LinkKind kind;
    const char* inserted;
  } cases[] = {
      {"www.example.org", "www.example.org", markup::LinkKind::kHttps,
       "<a href=\"https://www.example.org\">www.example.org</a>"},
      {"ivan@example.ru", "ivan@example.ru", markup::LinkKind::kMailto,
       "<a href=\"mailto:ivan@example.ru\">ivan@example.ru</a>"},
      {"http://example.org", "http://example.org", markup::LinkKind::kHttp,
       "<a href=\"http://example.org\">http://example.org</a>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selection);
    frame_->Start(c.selection);
    ed().SelectAll();
    EXPECT_EQ(ShowModalWhile(*dialog_,
                             [&] {
                               EXPECT_EQ(Utf8(dialog_->Edit1->GetValue()), c.address);
                               EXPECT_EQ(dialog_->Edit2->GetValue(), "");
                               EXPECT_EQ(dialog_->Kind(), c.kind);
                               EXPECT_TRUE(dialog_->Button1->IsEnabled());
                               Click(dialog_->Button1);  // the text left empty: the address stands for it
                             }),
              wxID_OK);
    EXPECT_EQ(ed().Content(), c.inserted);
  }
}

TEST_F(LinkDialog, BytesTheTextFieldCannotShowPassUnchanged) {
  const std::string bytes =
      "a\xff"
      "b";
  frame_->Start(bytes);
  ed().SelectAll();
  EXPECT_EQ(ShowModalWhile(*dialog_,
                           [&] {
                             Type(dialog_->Edit1, "x.ru");
                             Click(dialog_->Button1);
                           }),
            wxID_OK);
  EXPECT_EQ(ed().Content(), "<a href=\"https://x.ru\">" + bytes + "</a>");
}

// A page in a code page takes the link as any other text put in: what the
// code page lacks (the euro sign in KOI8-R) becomes a character reference.
TEST_F(LinkDialog, ALinkInAPageInACodePageKeepsToItsCharacters) {
  SelectWord();
  ed().SetInsertFilter([](std::string_view text) { return encoding::Fit(text, encoding::Encoding::Koi8R); });
  EXPECT_EQ(ShowModalWhile(*dialog_,
                           [&] {
                             Type(dialog_->Edit1, "пример.рф");
                             Type(dialog_->Edit3, "цена 5 €");
                             Click(dialog_->Button1);
                           }),
            wxID_OK);
  ed().SetInsertFilter({});
  EXPECT_EQ(ed().Content(), "see <a href=\"https://пример.рф\" title=\"цена 5 &#8364;\">пример</a> here");
  ed().Undo();
  EXPECT_EQ(ed().Content(), "see пример here");
}

// Even when something else of the window had it before.
TEST_F(LinkDialog, TheFocusGoesBackToTheEditorWhicheverWayItCloses) {
  auto* other = new wxButton(frame_, wxID_ANY, "other");
  for (wxButton* button : {dialog_->Button1, dialog_->Button2}) {
    SCOPED_TRACE(Utf8(button->GetLabel()));
    SelectWord();
    ASSERT_TRUE(WaitFor([&] { return frame_->IsActive(); }));
    other->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return other->HasFocus(); }));
    ShowModalWhile(*dialog_, [&] {
      // Up, as a user sees it, before it closes.
      EXPECT_TRUE(WaitFor([&] { return dialog_->IsActive() && dialog_->Edit1->HasFocus(); }));
      Type(dialog_->Edit1, "example.org");
      Click(button);
    });
    EXPECT_TRUE(WaitFor([&] { return ed().HasFocus(); }));
  }
}

// A fast typist's next keys after Enter belong to the editor, whether they
// reach the program before the dialog is down or after.
TEST_F(LinkDialog, KeysTypedRightAfterEnterGoIntoTheEditor) {
  SelectWord();
  ASSERT_TRUE(WaitFor([&] { return frame_->IsActive(); }));
  ShowModalWhile(*dialog_, [&] {
    ASSERT_TRUE(WaitFor([&] { return dialog_->IsActive() && dialog_->Edit1->HasFocus(); }));
    ASSERT_TRUE(FocusForKeys(dialog_->Edit1));
    Type(dialog_->Edit1, "example.org");
    // Both reach the server before the program reads the first: the server
    // gives both to the dialog.
    wxUIActionSimulator sim;
    sim.Char(WXK_RETURN);
    sim.Char('x');
  });
  // This one comes once the dialog is down, before the window manager has
  // chosen the next window.
  wxUIActionSimulator().Char('y');
  EXPECT_TRUE(WaitFor([&] { return ed().Content() == "see <a href=\"https://example.org\">пример</a>xy here"; }))
      << ed().Content();
}

}  // namespace
