// The code dialog through its real widgets, with a plain frame and editor
// standing in for the main window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stc/stc.h>
#include <wx/timer.h>
#include <wx/tooltip.h>
#include <wx/weakref.h>

#include "code/code_dialog.h"
#include "platform/editor_control.h"
#include "platform/editor_setup.h"
#include "tests/support/column.h"
#include "tests/support/gui_wait.h"

namespace {

constexpr int kTimedOut = 9999;

class CodeDialog : public testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(50, 50), wxSize(900, 700));
    main_ = std::make_unique<Editor>(new wxStyledTextCtrl(frame_, wxID_ANY));
    frame_->Show();
    dialog_ = new TfCode(frame_, *main_);
  }

  void TearDown() override {
    // The dialog belongs to the frame and goes with it; the editor object
    // goes before its control.
    main_.reset();
    wxWeakRef<wxFrame> frame(frame_);
    frame_->Destroy();
    WaitFor([&] { return !frame; });
  }

  static void Click(wxButton* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
  }

  void Choose(int item) {
    dialog_->ComboBox1->SetSelection(item);
    wxCommandEvent change(wxEVT_COMBOBOX, dialog_->ComboBox1->GetId());
    change.SetInt(item);
    change.SetEventObject(dialog_->ComboBox1);
    dialog_->ComboBox1->ProcessWindowEvent(change);
  }

  // Shows the dialog modally and runs `act` inside its loop; returns the
  // modal result. A timer ends a showing that `act` leaves open.
  int ShowModalAndDo(std::function<void()> act) {
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      if (dialog_->IsModal()) dialog_->EndModal(kTimedOut);
    });
    guard.StartOnce(30000);
    dialog_->CallAfter([act] { act(); });
    return dialog_->ShowModal();
  }

  Editor& Code() { return dialog_->SynEdit1(); }

  wxFrame* frame_ = nullptr;
  std::unique_ptr<Editor> main_;
  TfCode* dialog_ = nullptr;
};

TEST_F(CodeDialog, LaidOutAsTheForm) {
  EXPECT_EQ(dialog_->GetTitle(), wxString::FromUTF8("Вставить код"));
  EXPECT_EQ(dialog_->GetClientSize(), wxSize(777, 463));
  EXPECT_FALSE(dialog_->HasFlag(wxRESIZE_BORDER));
  EXPECT_FALSE(dialog_->HasFlag(wxMINIMIZE_BOX));
  EXPECT_FALSE(dialog_->HasFlag(wxMAXIMIZE_BOX));
  EXPECT_TRUE(dialog_->HasFlag(wxCLOSE_BOX));
  EXPECT_EQ(dialog_->GetMinSize(), dialog_->GetMaxSize());

  wxWindow* editor = EditorControl::Of(Code());
  EXPECT_EQ(editor->GetPosition(), wxPoint(0, 40));
  EXPECT_EQ(editor->GetSize(), wxSize(777, 423));
  EXPECT_EQ(dialog_->Panel1->GetPosition(), wxPoint(0, 0));
  EXPECT_EQ(dialog_->Panel1->GetSize(), wxSize(777, 40));
  // Tab order is the order of the children: the editor, then the panel.
  const wxWindowList& top = dialog_->GetChildren();
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0], editor);
  EXPECT_EQ(top[1], dialog_->Panel1);

  struct Control {
    wxWindow* window;
    int left;
    const char* label;
    const char* hint;
  };
  const Control controls[] = {{dialog_->ComboBox1, 48, "", ""},
                              {dialog_->Button1, 472, "Вставить", "вставить код"},
                              {dialog_->Button2, 568, "Отмена", "отмена"},
                              {dialog_->Button3, 192, "start", ""},
                              {dialog_->Button4, 272, "экранировать", ""}};
  const wxWindowList& row = dialog_->Panel1->GetChildren();
  ASSERT_EQ(row.size(), std::size(controls));
  for (std::size_t i = 0; i < std::size(controls); ++i) {
    const Control& c = controls[i];
    EXPECT_EQ(row[i], c.window) << i;
    EXPECT_EQ(c.window->GetPosition(), wxPoint(c.left, 8)) << i;
    if (i > 0) {
      EXPECT_EQ(c.window->GetLabel(), wxString::FromUTF8(c.label)) << i;
    }
    EXPECT_EQ(c.window->GetToolTipText(), wxString::FromUTF8(c.hint)) << i;
  }

  // "экранировать" is shown whole, and stays clear of "Вставить".
  EXPECT_GE(dialog_->Button4->GetSize().x, dialog_->Button4->GetBestSize().x);
  EXPECT_LT(dialog_->Button4->GetRect().GetRight(), dialog_->Button1->GetPosition().x);

  ASSERT_EQ(dialog_->ComboBox1->GetCount(), 2u);
  EXPECT_EQ(dialog_->ComboBox1->GetString(0), "Pascal");
  EXPECT_EQ(dialog_->ComboBox1->GetString(1), "C++");
  EXPECT_EQ(dialog_->ComboBox1->GetSelection(), 0);
  EXPECT_EQ(CodeHighlighterOf(Code()), CodeHighlighter::kPascal);

  // Its own font, and numbered lines.
  wxStyledTextCtrl* stc = EditorControl::Of(Code());
  EXPECT_EQ(stc->StyleGetFaceName(wxSTC_STYLE_DEFAULT), "Courier New");
  EXPECT_EQ(stc->GetFontQuality(), wxSTC_EFF_QUALITY_NON_ANTIALIASED);
  EXPECT_EQ(stc->GetMarginType(1), wxSTC_MARGIN_NUMBER);
  EXPECT_GT(stc->GetMarginWidth(1), 0);
}

TEST_F(CodeDialog, ShowingPutsTheFocusInTheEditor) {
  dialog_->Show();
  EXPECT_TRUE(WaitFor([&] { return Code().HasFocus(); }));
  dialog_->Hide();
}

TEST_F(CodeDialog, StartConvertsAsOneUndoStepAndLeavesTheCaretAtTheStart) {
  dialog_->Show();
  Code().SetText("if a<b then\n  x := 'end';\n");
  Code().SetSelStart(10);
  main_->SetFocus();
  Click(dialog_->Button3);
  EXPECT_EQ(Code().Text(), "<b>if</b> a&lt;b <b>then</b><br/>\n&nbsp;&nbsp;&nbsp;&nbsp;  x := 'end';<br/>\n");
  EXPECT_EQ(Code().SelStart(), 1u);
  EXPECT_TRUE(WaitFor([&] { return Code().HasFocus(); }));
  Code().Undo();
  EXPECT_EQ(Code().Text(), "if a<b then\n  x := 'end';\n");
}

TEST_F(CodeDialog, TheChosenLanguageDecidesColouringAndKeywords) {
  Code().SetText("(int)x; begin\n");
  Choose(1);
  EXPECT_EQ(CodeHighlighterOf(Code()), CodeHighlighter::kCpp);
  EXPECT_EQ(Code().Text(), "(int)x; begin\n");  // choosing leaves the text alone
  Click(dialog_->Button3);
  EXPECT_EQ(Code().Text(), "(<b>int</b>)x; begin<br/>\n");

  Code().SetText("(int)x; begin\n");
  Choose(0);
  EXPECT_EQ(CodeHighlighterOf(Code()), CodeHighlighter::kPascal);
  Click(dialog_->Button3);
  EXPECT_EQ(Code().Text(), "(int)x; <b>begin</b><br/>\n");
}

TEST_F(CodeDialog, EscapeThenStartEscapesTwice) {
  Code().SetText("a<b\n");
  Click(dialog_->Button4);
  EXPECT_EQ(Code().Text(), "a&lt;b\n");
  Click(dialog_->Button3);
  EXPECT_EQ(Code().Text(), "a&amp;lt;b<br/>\n");
  // A second "start" converts the first result again.
  Click(dialog_->Button3);
  EXPECT_EQ(Code().Text(), "a&amp;amp;lt;b&lt;br/&gt;<br/>\n");
}

TEST_F(CodeDialog, EmptyEditor) {
  Click(dialog_->Button3);
  EXPECT_EQ(Code().Text(), "");  // a fresh dialog holds no lines
  Code().SetText("\n");
  Click(dialog_->Button3);
  EXPECT_EQ(Code().Text(), "<br/>\n");
}

TEST_F(CodeDialog, InsertWithNothingSelectedGoesInAtTheCaret) {
  main_->Load("ab", true);
  main_->SetSelStart(2);
  Code().SetText("x\n");
  Click(dialog_->Button1);
  EXPECT_EQ(main_->Text(), "ax\nb\n");
}

TEST_F(CodeDialog, InsertingAnEmptyEditorKeepsTheMainSelection) {
  main_->Load("hello world", true);
  main_->SetSelStart(7);
  main_->SetSelEnd(12);
  Code().ClearAll();
  EXPECT_EQ(ShowModalAndDo([&] { Click(dialog_->Button1); }), wxID_OK);
  EXPECT_EQ(main_->Text(), "hello world\n");
  EXPECT_FALSE(main_->CanUndo());
}

// Over a column the code goes in once, at its top-left corner, and the rest
// of the column goes; nothing else changes, and one Undo takes it back.
TEST_F(CodeDialog, InsertOverAColumnGoesToItsTopLeftCorner) {
  // A column's edges are where its corners stand on the screen: the main
  // editor's fixed-width font keeps them one above the other.
  SetupHtmlEditor(*main_);
  const struct {
    Corner anchor, caret;
    std::string expected;
  } cases[] = {
      {{1, 2}, {3, 4}, "a<b>x</b><br/>\ndef\ngjkl\nmpqr"},
      {{3, 4}, {1, 2}, "a<b>x</b><br/>\ndef\ngjkl\nmpqr"},
      {{1, 2}, {3, 2}, "a<b>x</b><br/>\nbcdef\nghijkl\nmnopqr"},
  };
  for (const auto& c : cases) {
    main_->Load(kColumnLines, true);
    SelectColumn(*main_, c.anchor, c.caret);
    Code().SetText("<b>x</b><br/>\n");
    EXPECT_EQ(ShowModalAndDo([&] { Click(dialog_->Button1); }), wxID_OK);
    EXPECT_EQ(main_->Content(), c.expected);
    EXPECT_EQ(main_->SelStart(), 16u);  // right behind the code
    main_->Undo();
    EXPECT_EQ(main_->Content(), kColumnLines);
    EXPECT_FALSE(main_->CanUndo());
  }
}

TEST_F(CodeDialog, TextIsKeptBetweenShowings) {
  EXPECT_EQ(ShowModalAndDo([&] {
              Code().SetText("begin\n");
              Click(dialog_->Button3);
              Click(dialog_->Button2);
            }),
            wxID_CANCEL);
  EXPECT_FALSE(dialog_->IsShown());
  std::string seen;
  // The close box closes too, and the window is only hidden.
  EXPECT_NE(ShowModalAndDo([&] {
              seen = Code().Text();
              dialog_->Close();
            }),
            kTimedOut);
  EXPECT_EQ(seen, "<b>begin</b><br/>\n");
  EXPECT_FALSE(dialog_->IsShown());
  EXPECT_EQ(Code().Text(), "<b>begin</b><br/>\n");
}

}  // namespace
