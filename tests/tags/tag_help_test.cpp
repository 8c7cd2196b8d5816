// Closing tags in a real editor, typed with real keys: what goes in, where the
// caret stays, what Undo takes back, and that only typing adds them.
#include "tags/tag_help.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include <wx/stc/stc.h>

#include "platform/editor.h"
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

}  // namespace
