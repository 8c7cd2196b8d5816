// The editor layer over a real control: offsets in bytes from 1, raw bytes
// kept, lines and the "no lines" document.
#include "platform/editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <wx/stc/stc.h>
#include <wx/uiaction.h>

#include "tests/support/editor_frame.h"
#include "tests/support/gui_wait.h"
#include "tests/support/resident.h"

namespace {

using EditorTest = WithEditorFrame<>;

const std::string kCyr = "Привет";  // 12 bytes

TEST_F(EditorTest, OffsetsCountBytesFromOneWithOneByteLineEnds) {
  frame_->Start(kCyr + "\nмир");
  EXPECT_EQ(ed().SelStart(), 1u);
  ed().SetSelStart(13);  // end of the first line
  EXPECT_EQ(ed().CaretY(), 1u);
  EXPECT_EQ(ed().SelStart(), 13u);
  ed().SetSelStart(14);  // start of the second
  EXPECT_EQ(ed().CaretY(), 2u);
  ed().SetSelEnd(20);
  EXPECT_EQ(ed().SelText(), "мир");
  EXPECT_EQ(ed().SelStart(), 14u);
}

TEST_F(EditorTest, ReplacingTheSelectionLeavesTheCaretBehindTheTextAndNothingSelected) {
  frame_->Start("abc " + kCyr, 5);
  ed().SetSelEnd(17);
  ed().SetSelText("мир");
  EXPECT_EQ(ed().Text(), "abc мир\n");
  EXPECT_EQ(ed().SelStart(), 11u);
  EXPECT_EQ(ed().SelText(), "");
}

TEST_F(EditorTest, BytesThatAreNotUtf8AndNulPassUnchanged) {
  const std::string raw("a\xcf\xff\0b", 5);
  frame_->Start(raw + "\n" + raw);
  ed().SetSelStart(2);
  ed().SetSelEnd(5);
  EXPECT_EQ(ed().SelText(), std::string("\xcf\xff\0", 3));
  ed().SetSelText(std::string("\0\x80", 2));
  EXPECT_EQ(ed().LineText(1), std::string("a\0\x80"
                                          "b",
                                          4));
  EXPECT_EQ(ed().LineText(2), raw);
  EXPECT_EQ(ed().Text(), std::string("a\0\x80"
                                     "b\n",
                                     5) +
                             raw + "\n");
}

TEST_F(EditorTest, LinesAreNumberedFromOneAndReadEmptyPastTheEnd) {
  frame_->Start("one\n\nthree");
  EXPECT_EQ(ed().LineCount(), 3u);
  EXPECT_EQ(ed().LineText(1), "one");
  EXPECT_EQ(ed().LineText(2), "");
  EXPECT_EQ(ed().LineText(4), "");
  ed().SetLineText(2, "two");
  EXPECT_EQ(ed().Text(), "one\ntwo\nthree\n");
}

TEST_F(EditorTest, ClearAllLeavesNoLinesAsOneUndoStep) {
  frame_->Start("some\ntext");
  ed().ClearAll();
  EXPECT_EQ(ed().LineCount(), 0u);
  EXPECT_EQ(ed().Text(), "");
  EXPECT_TRUE(ed().Modified());
  ed().SetLineText(1, "<p></p>");  // a document without lines gets its first line
  EXPECT_EQ(ed().Text(), "<p></p>\n");
  ed().Undo();
  ed().Undo();
  EXPECT_EQ(ed().Text(), "some\ntext\n");
  EXPECT_FALSE(ed().Modified());
}

TEST_F(EditorTest, AFreshEditorHoldsOneEmptyLine) {
  EXPECT_EQ(ed().LineCount(), 1u);
  EXPECT_EQ(ed().Text(), "\n");
  EXPECT_FALSE(ed().Modified());
}

TEST_F(EditorTest, LoadIsNotAnUndoStepAndLeavesTheTextUnmodified) {
  frame_->Start("x");
  ed().SetSelText("y");
  ed().Load("loaded", true);
  EXPECT_FALSE(ed().Modified());
  EXPECT_FALSE(ed().CanUndo());
  EXPECT_EQ(ed().Content(), "loaded");
  ed().Load("", false);
  EXPECT_FALSE(ed().HasLines());
  ed().Load("", true);
  EXPECT_EQ(ed().Text(), "\n");
}

TEST_F(EditorTest, TheFirstKeyInABigLoadedTextDoesNotTouchMemoryTheSizeOfTheText) {
  constexpr std::size_t kSize = 32u << 20;
  std::string text;
  // Lines of a common length: the control keeps a few numbers for each.
  const std::string line = "<p>" + std::string(90, 'a') + "</p>\n";
  while (text.size() < kSize) text += line;
  ed().Load(text, true);
  std::string().swap(text);
  const std::size_t before = resident::Now();
  ASSERT_GT(before, 0u);
  ed().SetSelStart(1);
  ed().SetSelText("x");
  EXPECT_EQ(ed().LineText(1), "x" + line.substr(0, line.size() - 1));
  EXPECT_LT(resident::Now(), before + kSize / 4);
}

TEST_F(EditorTest, SetTextTakesEveryLineFollowedByALineFeed) {
  ed().SetText("a\nb\n");
  EXPECT_EQ(ed().LineCount(), 2u);
  EXPECT_EQ(ed().Text(), "a\nb\n");
  ed().SetText("");
  EXPECT_EQ(ed().LineCount(), 0u);
}

TEST_F(EditorTest, EncloseLineKeepsCaretAndSelectionOnTheirText) {
  frame_->Start("  word  \nnext", 4);
  ed().EncloseLine(1, "<li>", "</li>");
  EXPECT_EQ(ed().Text(), "<li>  word  </li>\nnext\n");
  EXPECT_EQ(ed().SelStart(), 8u);  // still before "ord"
  ed().Undo();
  EXPECT_EQ(ed().Text(), "  word  \nnext\n");
}

TEST_F(EditorTest, UndoMarksAreToldWhenTheirStepIsUndoneOrRedone) {
  using Told = std::vector<std::pair<int, bool>>;  // token, undone
  Told told;
  ed().SetUndoMarkHandler([&](int token, bool undone) { told.emplace_back(token, undone); });
  frame_->Start("a");
  {
    Editor::UndoGroup step(ed());
    ed().SetSelText("b");
    ed().AddUndoMark(7);
  }
  ed().AddUndoMark(8);  // alone, a step of its own
  EXPECT_TRUE(told.empty());
  ed().Undo();
  EXPECT_EQ(told, (Told{{8, true}}));
  EXPECT_EQ(ed().Text(), "ba\n");
  ed().Undo();  // the text and its mark together
  EXPECT_EQ(told, (Told{{8, true}, {7, true}}));
  EXPECT_EQ(ed().Text(), "a\n");
  ed().Redo();
  EXPECT_EQ(told, (Told{{8, true}, {7, true}, {7, false}}));
  EXPECT_EQ(ed().Text(), "ba\n");
  ed().SetSelText("c");  // drops what was left to redo
  ed().Redo();
  EXPECT_EQ(told.size(), 3u);
  ed().SetUndoMarkHandler({});
  ed().Undo();
  ed().Undo();
  EXPECT_EQ(told.size(), 3u);
  EXPECT_EQ(ed().Text(), "a\n");
}

TEST_F(EditorTest, FocusIsOnlyTakenWhenTheControlIsShown) {
  EXPECT_TRUE(ed().CanFocus());
  frame_->control()->Hide();
  EXPECT_FALSE(ed().CanFocus());
}

// Keys beyond the control's own: Ctrl+Y deletes the caret's line (not redo),
// Alt+Backspace undoes, Shift+Alt+Backspace and Ctrl+Shift+Z redo.
TEST_F(EditorTest, LineAndHistoryKeys) {
  ASSERT_TRUE(FocusForKeys(frame_->control(), wxPoint(100, 50)));
  wxUIActionSimulator sim;
  frame_->Start("one\ntwo\nthree", 5);
  ed().SetSelText("2");
  sim.Char('y', wxMOD_CONTROL);
  EXPECT_TRUE(WaitFor([&] { return ed().Text() == "one\nthree\n"; })) << ed().Text();
  sim.Char(WXK_BACK, wxMOD_ALT);
  EXPECT_TRUE(WaitFor([&] { return ed().Text() == "one\n2two\nthree\n"; })) << ed().Text();
  sim.Char(WXK_BACK, wxMOD_ALT | wxMOD_SHIFT);
  EXPECT_TRUE(WaitFor([&] { return ed().Text() == "one\nthree\n"; })) << ed().Text();
  sim.Char(WXK_BACK, wxMOD_ALT);
  sim.Char(WXK_BACK, wxMOD_ALT);
  EXPECT_TRUE(WaitFor([&] { return ed().Text() == "one\ntwo\nthree\n"; })) << ed().Text();
  sim.Char('z', wxMOD_CONTROL | wxMOD_SHIFT);
  EXPECT_TRUE(WaitFor([&] { return ed().Text() == "one\n2two\nthree\n"; })) << ed().Text();
}

// A Replace all makes thousands of changes: the control tells only of text
// going in and out (and the undo marks and the insert check), and the window
// above it is not asked about any of them.
TEST_F(EditorTest, ChangesAreToldOnlyToTheControlAndOnlyOfText) {
  wxStyledTextCtrl* c = frame_->control();
  frame_->Start("one two\nthree");
  int above = 0;
  std::vector<int> kinds;
  frame_->Bind(wxEVT_STC_MODIFIED, [&above](wxStyledTextEvent&) { ++above; });
  frame_->Bind(wxEVT_STC_CHANGE, [&above](wxStyledTextEvent&) { ++above; });
  c->Bind(wxEVT_STC_MODIFIED, [&kinds](wxStyledTextEvent& e) {
    kinds.push_back(e.GetModificationType());
    e.Skip();
  });
  ed().ReplaceEach({{1, 4, "один"}, {5, 8, "два"}});
  ed().Undo();
  ed().Redo();
  EXPECT_EQ(ed().Content(), "один два\nthree");
  EXPECT_EQ(above, 0);
  ASSERT_FALSE(kinds.empty());
  constexpr int kTold = wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT | wxSTC_MOD_CONTAINER | wxSTC_MOD_INSERTCHECK;
  for (const int kind : kinds) EXPECT_NE(kind & kTold, 0) << kind;
  EXPECT_TRUE(std::any_of(kinds.begin(), kinds.end(), [](int k) { return k & wxSTC_PERFORMED_UNDO; }));
  EXPECT_TRUE(std::any_of(kinds.begin(), kinds.end(), [](int k) { return k & wxSTC_PERFORMED_REDO; }));
}

// A jump to the end of a big page does not colour every line above it before
// the window can draw again: the colouring goes on while the window is idle,
// and the lines shown get their colours.
TEST_F(EditorTest, ABigPageIsColouredWhileTheWindowIsIdle) {
  wxStyledTextCtrl* c = frame_->control();
  std::string page;
  constexpr int kLines = 200000;  // more than the control colours in one go
  for (int i = 0; i < kLines; ++i) page += "<p>слово</p>\n";
  page.pop_back();
  frame_->Start(page);
  PumpEvents();
  // How far the colours went when the jump was first drawn. Shared with the
  // handler, which stays bound after this test's frame is gone and may still
  // see the window painted while it closes.
  const auto styled_when_drawn = std::make_shared<int>(-1);
  c->Bind(wxEVT_STC_PAINTED, [c, styled_when_drawn](wxStyledTextEvent& e) {
    if (*styled_when_drawn < 0) *styled_when_drawn = c->GetEndStyled();
    e.Skip();
  });
  ed().GoToLine(kLines);
  ASSERT_TRUE(WaitFor([&] { return *styled_when_drawn >= 0; }));
  const int last = c->PositionFromLine(kLines - 1);
  EXPECT_LT(*styled_when_drawn, last);
  EXPECT_TRUE(WaitFor([&] { return c->GetStyleAt(last + 1) == wxSTC_H_TAG; }, 20000));
}
}  // namespace
