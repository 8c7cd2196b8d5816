// Closing tags in a real editor, typed with real keys: what goes in, where the
// caret stays, what Undo takes back, and that only typing adds them.
#include "tags/tag_help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <wx/eventfilter.h>
#include <wx/stc/stc.h>

#include "platform/editor.h"
#include "tags/match.h"
#include "tests/support/editor_frame.h"
#include "tests/support/gui_wait.h"

namespace {

class TagHelpTest : public WithEditorFrame<> {
 protected:
  void SetUp() override {
    WithEditorFrame::SetUp();
    help_ = std::make_unique<TagHelp>(*frame_, ed(), true, [this](bool on) { remembered_.push_back(on); });
    ASSERT_TRUE(FocusForKeys(frame_->control(), wxPoint(100, 50)));
  }
  void TearDown() override {
    help_.reset();
    WithEditorFrame::TearDown();
  }
  void SetCloseTags(bool on) {
    wxCommandEvent e(wxEVT_MENU, TagHelp::CloseTagsId());
    e.SetInt(on);
    frame_->ProcessWindowEvent(e);
  }
  // The text with the caret marked "|".
  std::string Shown() {
    std::string text = ed().Content();
    text.insert(ed().SelStart() - 1, "|");
    return text;
  }

  std::unique_ptr<TagHelp> help_;
  std::vector<bool> remembered_;
};

TEST_F(TagHelpTest, TypingATagPutsItsClosingTagAfterTheCaret) {
  RealText("<ul><li>a");
  EXPECT_EQ(Shown(), "<ul><li>a|</li></ul>");
}

TEST_F(TagHelpTest, TheFirstUndoTakesBackOnlyTheClosingTag) {
  RealText("<div>");
  ASSERT_EQ(Shown(), "<div>|</div>");
  ed().Undo();
  EXPECT_EQ(Shown(), "<div>|");
  // Redone, it comes back once: redoing is no typing.
  ed().Redo();
  EXPECT_EQ(ed().Content(), "<div></div>");
  ed().Undo();
  ed().Undo();
  EXPECT_EQ(ed().Content(), "");
}

TEST_F(TagHelpTest, TypingTheClosingTagOutGoesOverTheOneAdded) {
  RealText("<ul><li>a</li></ul>");
  EXPECT_EQ(Shown(), "<ul><li>a</li></ul>|");
}

// The caret goes over what zelto put in: the text and its undo steps stay
// those of the typing.
TEST_F(TagHelpTest, TypingOverAddsNoUndoSteps) {
  RealText("<p>x</p>");
  ASSERT_EQ(Shown(), "<p>x</p>|");
  ed().Undo();
  EXPECT_EQ(ed().Content(), "<p></p>");
  ed().Undo();
  EXPECT_EQ(ed().Content(), "<p>");
  ed().Undo();
  EXPECT_EQ(ed().Content(), "");
}

// A "<" in front of the closing tag is the closing tag's until a key other
// than "/" comes.
TEST_F(TagHelpTest, ALessThanInFrontOfTheClosingTagWaitsForTheNextKey) {
  RealText("<p><");
  EXPECT_EQ(Shown(), "<p><|/p>");
  RealKey(WXK_BACK);
  EXPECT_EQ(Shown(), "<p>|</p>");
  RealText("<");
  RealKey(WXK_RETURN);
  EXPECT_EQ(Shown(), "<p><\n|</p>");
  ed().SetSelStart(5);  // after the "<" that went in
  RealText("b>");
  EXPECT_EQ(Shown(), "<p><b>|</b>\n</p>");
}

TEST_F(TagHelpTest, LessThanSlashClosesTheInnermostOpenElement) {
  frame_->Start("<p>text <b>bold", 16);
  RealText("</");
  EXPECT_EQ(Shown(), "<p>text <b>bold</b>|");
  ed().Undo();
  EXPECT_EQ(Shown(), "<p>text <b>bold</|");
}

TEST_F(TagHelpTest, OnlyTypingAddsClosingTags) {
  ed().TypeText("<b>");  // as the fixed inserts and the dialogs put text in
  EXPECT_EQ(ed().Content(), "<b>");
  ed().SelectAll();
  ed().Copy();
  ed().SetSelStart(4);
  ed().Paste();
  EXPECT_EQ(ed().Content(), "<b><b>");
  ed().Undo();
  ed().Redo();
  EXPECT_EQ(ed().Content(), "<b><b>");
}

TEST_F(TagHelpTest, TheMenuItemTurnsItOffAndOnAndIsRemembered) {
  SetCloseTags(false);
  EXPECT_FALSE(help_->ClosesTags());
  RealText("<div>");
  EXPECT_EQ(ed().Content(), "<div>");
  SetCloseTags(true);
  RealText("<p>");
  EXPECT_EQ(ed().Content(), "<div><p></p>");
  EXPECT_EQ(remembered_, (std::vector<bool>{false, true}));
}

TEST_F(TagHelpTest, NothingInCommentsScriptsOrForVoidElements) {
  RealText("<!-- <div> --><script>a<b>");
  EXPECT_EQ(Shown(), "<!-- <div> --><script>a<b>|</script>");
  ed().SetSelStart(ed().Content().size() + 1);
  RealText("<br><img src=\"a.png\">");
  EXPECT_EQ(Shown(), "<!-- <div> --><script>a<b></script><br><img src=\"a.png\">|");
}

// The tag at the caret and its partner are marked, as what the control shows.
class TagMarksTest : public TagHelpTest {
 protected:
  // The stretches of the text an indicator covers, as "from-to" 0-based.
  std::string Marked(int indicator) {
    wxStyledTextCtrl* c = frame_->control();
    std::string runs;
    for (int pos = 0; pos < c->GetLength();) {
      const int end = c->IndicatorEnd(indicator, pos);
      if (c->IndicatorValueAt(indicator, pos))
        runs += (runs.empty() ? "" : " ") + std::to_string(pos) + "-" + std::to_string(end);
      if (end <= pos) break;
      pos = end;
    }
    return runs;
  }
  void Command(int id) {
    wxCommandEvent e(wxEVT_MENU, id);
    frame_->ProcessWindowEvent(e);
  }
};

TEST_F(TagMarksTest, TheTagAtTheCaretAndItsPartnerAreMarked) {
  frame_->Start("<div><p>a</p></div>", 3);
  EXPECT_TRUE(WaitFor([&] { return Marked(10) == "0-5 13-19"; })) << Marked(10);
  EXPECT_EQ(Marked(11), "");
  ed().SetSelStart(12);  // in </p>
  EXPECT_TRUE(WaitFor([&] { return Marked(10) == "5-8 9-13"; })) << Marked(10);
  ed().SetSelStart(9);  // in the text
  EXPECT_TRUE(WaitFor([&] { return Marked(10).empty(); })) << Marked(10);
}

TEST_F(TagMarksTest, ATagWithoutPartnerIsMarkedSo) {
  frame_->Start("<div><p>a</p>\n<!-- </div> -->", 3);
  EXPECT_TRUE(WaitFor([&] { return Marked(11) == "0-5"; })) << Marked(11);
  EXPECT_EQ(Marked(10), "");
  // Typing the closing tag in gives it its partner.
  ed().SetSelStart(14);
  ed().SetSelText("</div>");
  ed().SetSelStart(3);
  EXPECT_TRUE(WaitFor([&] { return Marked(10) == "0-5 13-19"; })) << Marked(10);
  EXPECT_EQ(Marked(11), "");
}

// A mark set or cleared has the control repaint what it covers, the whole
// window when that happens as it paints: a caret move changes only the marks
// that differ, and only where they lie.
TEST_F(TagMarksTest, OnlyTheMarksThatDifferChange) {
  wxStyledTextCtrl* c = frame_->control();
  c->SetModEventMask(c->GetModEventMask() | wxSTC_MOD_CHANGEINDICATOR);
  std::vector<std::pair<int, int>> changed;  // from, to of each change of a mark
  int updates = 0;
  c->Bind(wxEVT_STC_MODIFIED, [&](wxStyledTextEvent& e) {
    if (e.GetModificationType() & wxSTC_MOD_CHANGEINDICATOR)
      changed.emplace_back(e.GetPosition(), e.GetPosition() + e.GetLength());
    e.Skip();
  });
  c->Bind(wxEVT_STC_UPDATEUI, [&](wxStyledTextEvent& e) {
    ++updates;
    e.Skip();
  });
  auto move = [&](std::size_t pos) {
    const int before = updates;
    ed().SetSelStart(pos + 1);
    return WaitFor([&] { return updates > before; });
  };
  // <div> 0-5, <p> 5-8, </p> 9-13, </div> 13-19, <b> 20-23, </b> 24-28.
  frame_->Start("<div><p>a</p></div> <b>x</b>", 1);
  struct Case {
    std::size_t from, to;  // carets, from 0
    const char* changed;   // sorted
  } const kCases[] = {
      {2, 3, ""},                        // in the same tag
      {2, 15, ""},                       // to its partner: the same two marked
      {2, 6, "0-5 5-8 9-13 13-19"},      // to another pair
      {2, 8, "0-5 13-19"},               // into text
      {8, 19, ""},                       // text to text
      {8, 22, "20-23 24-28"},            // text to a tag
      {22, 11, "5-8 9-13 20-23 24-28"},  // to another pair
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(std::to_string(k.from) + " to " + std::to_string(k.to));
    if (ed().SelStart() - 1 != k.from) {
      ASSERT_TRUE(move(k.from));
    }
    changed.clear();
    ASSERT_TRUE(move(k.to));
    std::sort(changed.begin(), changed.end());
    std::string got;
    for (const auto& [from, to] : changed)
      got += (got.empty() ? "" : " ") + std::to_string(from) + "-" + std::to_string(to);
    EXPECT_EQ(got, k.changed);
  }
}

TEST_F(TagMarksTest, GoToPartnerJumpsIntoThePartnersName) {
  frame_->Start("<ul>\n<li>a</li>\n</ul>", 3);
  Command(TagHelp::PartnerTagId());
  EXPECT_EQ(Shown(), "<ul>\n<li>a</li>\n</|ul>");
  Command(TagHelp::PartnerTagId());
  EXPECT_EQ(Shown(), "<|ul>\n<li>a</li>\n</ul>");
  // In text nothing moves.
  ed().SetSelStart(10);
  Command(TagHelp::PartnerTagId());
  EXPECT_EQ(ed().SelStart(), 10u);
}

// The marks look for the partner on every key, the commands once: farther.
TEST_F(TagMarksTest, TheCommandsReachFartherThanTheMarks) {
  const std::string far = "<div>" + std::string(tags::kSearchLimit, 'x') + "</div>";
  frame_->Start(far, 3);
  Command(TagHelp::PartnerTagId());
  EXPECT_EQ(ed().SelStart() - 1, far.size() - 4);  // after its "</"
  ed().SetSelStart(3);  // back in <div>: before a tag no more than the window is read
  Command(TagHelp::SelectElementId());
  EXPECT_EQ(ed().SelText().size(), far.size());
}

TEST_F(TagMarksTest, SelectElementSelectsTheElementThenItsParent) {
  frame_->Start("<ul>\n<li>a</li>\n</ul>", 10);
  Command(TagHelp::SelectElementId());
  EXPECT_EQ(ed().SelText(), "<li>a</li>");
  Command(TagHelp::SelectElementId());
  EXPECT_EQ(ed().SelText(), "<ul>\n<li>a</li>\n</ul>");
  Command(TagHelp::SelectElementId());
  EXPECT_EQ(ed().SelText(), "<ul>\n<li>a</li>\n</ul>");  // nothing around it
}

// Completion in the control's own list, driven by real keys.
class TagListTest : public TagHelpTest {
 protected:
  bool ListShown() { return frame_->control()->AutoCompActive(); }
};

TEST_F(TagListTest, ElementNamesAfterLessThanAcceptedWithEnter) {
  RealText("<tex");
  ASSERT_TRUE(ListShown());
  RealKey(WXK_RETURN);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(Shown(), "<textarea|");
  RealText(">");
  EXPECT_EQ(Shown(), "<textarea>|</textarea>");
}

TEST_F(TagListTest, EntitiesAfterAmpersandAcceptedWithTab) {
  RealText("<p>&laq");
  ASSERT_TRUE(ListShown());
  RealKey(WXK_TAB);
  EXPECT_EQ(Shown(), "<p>&laquo;|</p>");
  // The closing tag stays ahead of the caret: typed out, it is gone over.
  RealText("</p>");
  EXPECT_EQ(Shown(), "<p>&laquo;</p>|");
}

TEST_F(TagListTest, AttributesOfTheElementGoInWithTheirQuotes) {
  RealText("<a hre");
  ASSERT_TRUE(ListShown());
  RealKey(WXK_RETURN);
  EXPECT_EQ(Shown(), "<a href=\"|\"");
}

// Shown anew, the list is a new window: typing on keeps the one shown, the
// control moving its choice to the first item the name starts, and closing
// it when none does.
TEST_F(TagListTest, TypingOnKeepsTheListShownAndItsChoiceFollows) {
  struct Windows : wxEventFilter {
    int made = 0;
    int FilterEvent(wxEvent& e) override {
      if (e.GetEventType() == wxEVT_CREATE) ++made;
      return Event_Skip;
    }
  } windows;
  const struct {
    const char* shown;  // typed until the list is there
    const char* on;     // typed on
    int key;            // accepts; WXK_NONE: the list has closed
    const char* after;
  } cases[] = {
      {"<a hr", "efl", WXK_RETURN, "<a hreflang=\"|\""},  // href, then hreflang alone
      {"<", "blockq", WXK_RETURN, "<blockquote|"},
      {"</", "ul", WXK_TAB, "</ul|"},
      {"<p>&l", "aquo", WXK_TAB, "<p>&laquo;|</p>"},
      {"<p>&L", "ar", WXK_TAB, "<p>&Larr;|</p>"},  // references tell the case
      {"<d", "ix", WXK_NONE, "<dix|"},
  };
  wxEvtHandler::AddFilter(&windows);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.shown) + c.on);
    frame_->Start("");
    windows.made = 0;
    RealText(c.shown);
    EXPECT_TRUE(WaitFor([&] { return ListShown() && windows.made > 0; }));
    windows.made = 0;
    RealText(c.on);
    EXPECT_EQ(ListShown(), c.key != WXK_NONE);
    if (c.key != WXK_NONE) RealKey(c.key);
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(Shown(), c.after);
    EXPECT_EQ(windows.made, 0);
  }
  wxEvtHandler::RemoveFilter(&windows);
}

TEST_F(TagListTest, EscapeClosesTheListAndOtherCharactersEndIt) {
  RealText("<d");
  ASSERT_TRUE(ListShown());
  RealKey(WXK_ESCAPE);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(Shown(), "<d|");
  RealText("i");  // closed, it stays so for the rest of the name
  EXPECT_FALSE(ListShown());
  RealText("v>&");  // a reference's list waits for its first letter
  EXPECT_FALSE(ListShown());
  RealText("am");
  EXPECT_TRUE(ListShown());
  RealText(" ");
  EXPECT_FALSE(ListShown());
  RealKey(WXK_RETURN);
  EXPECT_EQ(Shown(), "<div>&am \n|</div>");
}

TEST_F(TagListTest, NoListInScriptsStylesOrComments) {
  frame_->Start("<script>\n</script><style></style><!--  -->", 10);
  RealText("a<b &l");
  EXPECT_FALSE(ListShown());
  ed().SetSelStart(ed().Content().find("</style>") + 1);
  RealText("<d &l");
  EXPECT_FALSE(ListShown());
  ed().SetSelStart(ed().Content().find(" -->") + 1);
  RealText("<d &l");
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(ed().Content(), "<script>\na<b &l</script><style><d &l</style><!-- <d &l -->");
}

}  // namespace
