// How each of the three insert dialogs (table, code, link) ends, through its
// real widgets over a plain frame and editor: "вставить" puts its text in
// place of the main editor's selection as one undo step and closes;
// "отмена", Escape (wherever the focus is) and the close box close and change
// nothing, and the dialog keeps what it holds. One table over the three.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "markup/link_dialog.h"
#include "code/code_dialog.h"
#include "platform/editor.h"
#include "platform/editor_control.h"
#include "table/table_dialog.h"
#include "tests/support/case_name.h"
#include "tests/support/editor_frame.h"
#include "tests/support/gui_wait.h"

namespace {

void Click(wxButton* button) {
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->ProcessWindowEvent(click);
}

// A place the focus may be in when Escape comes, and where the pointer rests.
struct Focus {
  wxWindow* window;
  wxPoint offset;
};

// One dialog over the frame's editor, and what the cases need of it.
struct Subject {
  wxDialog* dialog;
  wxButton* insert;
  wxButton* cancel;
  std::vector<Focus> escape_from;
  std::function<void()> fill;         // gives the dialog something to insert
  std::string inserted;               // what that puts in place of the selection
  std::function<std::string()> held;  // what the dialog keeps between showings, if anything
};

struct DialogCase {
  const char* name;
  // Makes the dialog, a child of `frame` that goes with it.
  std::function<Subject(wxFrame* frame, Editor& main)> make;
};
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

Subject Table(wxFrame* frame, Editor& main) {
  auto* open = new wxFileDialog(frame, "Open", "", "", "*", wxFD_OPEN);
  auto* d = new TfTable(frame, main, *open);
  // As typed or imported: the document gets LF.
  return {d,
          d->Button4,
          d->Button5,
          {{EditorControl::Of(*d->Memo1), wxPoint(5, 5)}, {d->Edit2, wxPoint(5, 5)}},
          [d] { d->Memo1->Load("<table>\r\n<tr></tr></table>", true); },
          "<table>\n<tr></tr></table>",
          [d] { return d->Memo1->Content(); }};
}

Subject Code(wxFrame* frame, Editor& main) {
  auto* d = new TfCode(frame, main);
  return {d,
          d->Button1,
          d->Button2,
          {{EditorControl::Of(d->SynEdit1()), wxPoint(20, 20)}},
          [d] { d->SynEdit1().SetText("<b>end</b><br/>\n"); },
          "<b>end</b><br/>\n",
          [d] { return d->SynEdit1().Text(); }};
}

// The link's fields are filled anew at each showing: nothing is held.
Subject Link(wxFrame* frame, Editor& main) {
  auto* d = new TfLink(frame, main);
  return {d,
          d->Button1,
          d->Button2,
          {{d->Edit1, wxPoint(5, 5)}},
          [d] {
            // Typed as the user does, one wxEVT_TEXT after another.
            d->Edit1->SetValue("example.org/?a=1&b=2");
            d->Edit3->SetValue(wxString::FromUTF8("Пример \"сайта\""));
            d->ComboBox2->SetSelection(1);
            wxCommandEvent change(wxEVT_COMBOBOX, d->ComboBox2->GetId());
            change.SetInt(1);
            change.SetEventObject(d->ComboBox2);
            d->ComboBox2->ProcessWindowEvent(change);
          },
          "<a href=\"https://example.org/?a=1&amp;b=2\" target=\"_blank\" title=\"Пример &quot;сайта&quot;\">пример</a>",
          {}};
}

const DialogCase kDialogs[] = {
    {"table", Table},
    {"code", Code},
    {"link", Link},
};

class DialogEnds : public WithEditorFrame<testing::TestWithParam<DialogCase>> {
 protected:
  void SetUp() override {
    WithEditorFrame::SetUp();
    s_ = GetParam().make(frame_, ed());
  }

  // The document "see пример here" with "пример" selected.
  void SelectWord() {
    frame_->Start("see пример here");
    ed().SetSelStart(5);
    ed().SetSelEnd(17);
    ASSERT_EQ(ed().SelText(), "пример");
  }

  Subject s_;
};

TEST_P(DialogEnds, InsertReplacesTheSelectionAsOneUndoStepAndCloses) {
  SelectWord();
  EXPECT_EQ(ShowModalWhile(*s_.dialog,
                           [&] {
                             s_.fill();
                             Click(s_.insert);
                           }),
            wxID_OK);
  EXPECT_FALSE(s_.dialog->IsShown());
  EXPECT_EQ(ed().Content(), "see " + s_.inserted + " here");
  EXPECT_EQ(ed().SelStart(), 5 + s_.inserted.size());  // right behind what went in
  EXPECT_EQ(ed().SelEnd(), ed().SelStart());
  ed().Undo();
  EXPECT_EQ(ed().Content(), "see пример here");
  EXPECT_FALSE(ed().CanUndo());
}

TEST_P(DialogEnds, CancelEscapeAndTheCloseBoxChangeNothing) {
  struct Way {
    std::string name;
    std::function<void()> close;
  };
  std::vector<Way> ways = {{"cancel", [&] { Click(s_.cancel); }}, {"close_box", [&] { s_.dialog->Close(); }}};
  for (const Focus& focus : s_.escape_from)
    ways.push_back({"escape_from_" + focus.window->GetName().utf8_string(), [focus] {
                      // A real key from the X server, with the focus there.
                      ASSERT_TRUE(FocusForKeys(focus.window, focus.offset));
                      wxUIActionSimulator().Char(WXK_ESCAPE);
                    }});
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    SelectWord();
    std::string held;
    EXPECT_EQ(ShowModalWhile(*s_.dialog,
                             [&] {
                               s_.fill();
                               if (s_.held) held = s_.held();
                               way.close();
                             }),
              wxID_CANCEL);
    EXPECT_FALSE(s_.dialog->IsShown());
    EXPECT_EQ(ed().Content(), "see пример here");
    EXPECT_FALSE(ed().CanUndo());
    EXPECT_EQ(ed().SelText(), "пример");
    if (s_.held) {
      EXPECT_EQ(s_.held(), held);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogEnds, testing::ValuesIn(kDialogs), CaseName());

}  // namespace
