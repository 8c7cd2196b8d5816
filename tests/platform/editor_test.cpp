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

#include "tests/support/case_name.h"
#include "tests/support/column.h"
#include "tests/support/editor_frame.h"
#include "tests/support/gui_wait.h"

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

// A column selection: each line's piece of it is edited, nothing outside it.
struct ColumnCase {
  const char* name;
  std::string lines;     // lines joined by LF
  Corner anchor, caret;  // the column
  std::function<void(Editor&)> command;
  std::string expected;     // lines joined by LF
  bool stays_on_its_lines;  // every line keeps what lies outside the column
};

void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

const std::string kLines(kColumnLines);

const ColumnCase kColumnCases[] = {
    {"typed_into_every_line",
     kLines,
     {1, 2},
     {3, 4},
     [](Editor& e) { e.TypeText("<br/>"); },
     "a<br/>def\ng<br/>jkl\nm<br/>pqr",
     true},
    {"typed_from_the_bottom_up",
     kLines,
     {3, 4},
     {1, 2},
     [](Editor& e) { e.TypeText("&nbsp;"); },
     "a&nbsp;def\ng&nbsp;jkl\nm&nbsp;pqr",
     true},
    {"typed_nothing_deletes", kLines, {1, 2}, {3, 4}, [](Editor& e) { e.TypeText(""); }, "adef\ngjkl\nmpqr", true},
    {"typed_into_a_column_without_width",
     kLines,
     {1, 2},
     {3, 2},
     [](Editor& e) { e.TypeText("<br/>"); },
     "a<br/>bcdef\ng<br/>hijkl\nm<br/>nopqr",
     true},
    {"typed_at_the_end_of_a_short_line",
     "abcdef\ng\nmnopqr",
     {1, 2},
     {3, 4},
     [](Editor& e) { e.TypeText("<br/>"); },
     "a<br/>def\ng<br/>\nm<br/>pqr",
     true},
    {"typed_over_two_of_three_lines",
     kLines,
     {2, 2},
     {3, 4},
     [](Editor& e) { e.TypeText("X"); },
     "abcdef\ngXjkl\nmXpqr",
     true},
    {"cyrillic_column",
     "абвгде\nёжзийк\nлмнопр",
     {1, 2},
     {3, 4},
     [](Editor& e) { e.TypeText("<br/>"); },
     "а<br/>где\nё<br/>ийк\nл<br/>опр",
     true},
    {"one_text_at_the_top_left_corner",
     kLines,
     {1, 2},
     {3, 4},
     [](Editor& e) { e.SetSelText("X\nY"); },
     "aX\nYdef\ngjkl\nmpqr",
     false},
    {"nothing_at_the_corner_deletes",
     kLines,
     {3, 4},
     {1, 2},
     [](Editor& e) { e.SetSelText(""); },
     "adef\ngjkl\nmpqr",
     true},
};

class ColumnEdit : public WithEditorFrame<testing::TestWithParam<ColumnCase>> {};

TEST_P(ColumnEdit, ChangesOnlyTheColumnAsOneUndoStep) {
  const ColumnCase& c = GetParam();
  ed().Load(c.lines, true);
  SelectColumn(ed(), c.anchor, c.caret);
  ASSERT_TRUE(ed().SelHasPieces());
  c.command(ed());
  EXPECT_EQ(ed().Content(), c.expected);
  if (c.stays_on_its_lines) {
    const int first = std::min(c.anchor.column, c.caret.column);
    const int last = std::max(c.anchor.column, c.caret.column) - 1;
    EXPECT_TRUE(KeptOutsideColumn(c.lines, ed().Content(), first, last));
  }
  ed().Undo();
  EXPECT_EQ(ed().Content(), c.lines);
  EXPECT_FALSE(ed().Modified());
}

INSTANTIATE_TEST_SUITE_P(Cases, ColumnEdit, testing::ValuesIn(kColumnCases), CaseName());

TEST_F(EditorTest, AColumnIsReadPieceByPiece) {
  StartWithColumn(ed());
  EXPECT_EQ(ed().SelPieces(), (std::vector<std::string>{"bc", "hi", "no"}));
  EXPECT_EQ(ed().SelText(), "bc\nhi\nno");
}

// After a text is typed into a column, a caret stands behind it on every
// line, so the next text goes into every line too.
TEST_F(EditorTest, TypingLeavesAColumnWithoutWidth) {
  StartWithColumn(ed());
  ed().TypeText("<b>");
  EXPECT_EQ(ed().SelPieces(), (std::vector<std::string>{"", "", ""}));
  ed().TypeText("</b>");
  EXPECT_EQ(ed().Content(), "a<b></b>def\ng<b></b>jkl\nm<b></b>pqr");
  ed().Undo();
  EXPECT_EQ(ed().Content(), "a<b>def\ng<b>jkl\nm<b>pqr");
}

// The control's own typing, too, goes into every line of a column.
TEST_F(EditorTest, KeysTypeIntoEveryLineOfAColumn) {
  ASSERT_TRUE(FocusForKeys(frame_->control(), wxPoint(100, 50)));
  wxUIActionSimulator sim;
  ed().Load(kColumnLines, true);
  SelectColumn(ed(), {1, 2}, {3, 2});
  sim.Char('x');
  EXPECT_TRUE(WaitFor([&] { return ed().Content() == "axbcdef\ngxhijkl\nmxnopqr"; })) << ed().Content();
}

// A filter that writes every "x" as "XX", and a raw byte 0xFF as "<ff>".
std::optional<std::string> Doubled(std::string_view text) {
  if (text.find_first_of("x\xFF") == std::string_view::npos) return std::nullopt;
  std::string out;
  for (const char c : text) out += c == 'x' ? "XX" : c == '\xFF' ? "<ff>" : std::string(1, c);
  return out;
}

// What goes in passes the filter, whichever way it goes in; the carets land
// behind what went in; Undo and Redo and Load do not pass it.
TEST_F(EditorTest, TheInsertFilterRewritesWhatGoesIn) {
  frame_->Start("ab");
  ed().SetInsertFilter(Doubled);
  ed().SetSelStart(2);
  ed().SetSelText("x\xFF");
  EXPECT_EQ(ed().Content(), "aXX<ff>b");
  EXPECT_EQ(ed().SelStart(), 8u);
  // The control's own typing.
  frame_->control()->AddText("-x-");
  EXPECT_EQ(ed().Content(), "aXX<ff>-XX-b");
  ed().Undo();
  ed().Undo();
  EXPECT_EQ(ed().Content(), "ab");
  ed().Redo();
  EXPECT_EQ(ed().Content(), "aXX<ff>b");
  ed().Load("x\xFF", true);
  EXPECT_EQ(ed().Content(), "x\xFF");
  // Into a column, a caret behind the text on every line.
  StartWithColumn(ed());
  ed().TypeText("x");
  ed().TypeText("y");
  EXPECT_EQ(ed().Content(), "aXXydef\ngXXyjkl\nmXXypqr");
  ed().SetInsertFilter({});
  ed().SetSelText("x");
  EXPECT_NE(ed().Content().find("yx"), std::string::npos);
}

// Where the control allows a column past a short line's end, what goes into
// that line stands in the column, spaces before it.
TEST_F(EditorTest, AColumnInVirtualSpaceIsFilledWithSpaces) {
  frame_->control()->SetVirtualSpaceOptions(wxSTC_VS_RECTANGULARSELECTION);
  ed().Load("abcdef\ng\nmnopqr", true);
  SelectColumn(ed(), {1, 3}, {3, 5});
  EXPECT_EQ(ed().SelPieces(), (std::vector<std::string>{"cd", "", "op"}));
  ed().TypeText("X");
  EXPECT_EQ(ed().Content(), "abXef\ng X\nmnXqr");
  ed().Undo();
  EXPECT_EQ(ed().Content(), "abcdef\ng\nmnopqr");
}

// Several separate ranges are pieces as well.
TEST_F(EditorTest, SeveralRangesAreEditedEachOnItsOwn) {
  wxStyledTextCtrl* c = frame_->control();
  frame_->Start("one two three");
  c->SetSelection(0, 3);
  c->AddSelection(13, 8);
  ASSERT_TRUE(ed().SelHasPieces());
  EXPECT_EQ(ed().SelPieces(), (std::vector<std::string>{"one", "three"}));
  EXPECT_EQ(ed().SelText(), "one\nthree");
  ed().TypeText("<br/>");
  EXPECT_EQ(ed().Content(), "<br/> two <br/>");
  ed().Undo();
  EXPECT_EQ(ed().Content(), "one two three");

  c->SetSelection(0, 3);
  c->AddSelection(13, 8);
  ed().SetSelText("X");  // one text: where the first range began
  EXPECT_EQ(ed().Content(), "X two ");
  EXPECT_EQ(ed().SelStart(), 2u);
  EXPECT_FALSE(ed().SelHasPieces());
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

// A run of changes between a resize and the toolkit's answer to it (the size
// is kept at hand while the changes go in): the control still hears of its
// new size.
TEST_F(EditorTest, AResizeThatCrossesARunOfChangesStillReachesTheControl) {
  wxStyledTextCtrl* c = frame_->control();
  frame_->Start("a\nb\nc");
  ASSERT_TRUE(WaitFor([&] { return c->LinesOnScreen() > 10; }));
  const int lines = c->LinesOnScreen();
  c->SetSize(c->GetSize().x, c->GetSize().y / 2);
  ed().ReplaceEach({{1, 2, "x"}, {3, 4, "y"}});
  ed().Undo();
  EXPECT_TRUE(WaitFor([&] { return c->LinesOnScreen() < lines; })) << c->LinesOnScreen() << " of " << lines;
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

// Pieces given back their own text stay untouched: an edit that changes
// nothing leaves no undo step.
TEST_F(EditorTest, PiecesLeftAsTheyWereAreNotTouched) {
  StartWithColumn(ed());
  ed().ReplaceSelPieces({{"bc", 2}, {"HI", 2}, {"no", 0}});
  EXPECT_EQ(ed().Content(), "abcdef\ngHIjkl\nmnopqr");
  ed().Undo();
  EXPECT_FALSE(ed().CanUndo());
  StartWithColumn(ed());
  ed().ReplaceSelPieces({{"bc", 2}, {"hi", 2}, {"no", 2}});
  EXPECT_FALSE(ed().CanUndo());
  EXPECT_FALSE(ed().Modified());
}

// The table dialog's memo: no line that is slow to draw or wrap reaches the
// control whole, and what is read back is the text as it was loaded.
class MemoTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ed().ShowAsMemo();
  }
  // The lines as the control holds them.
  std::vector<std::string> Shown() {
    std::vector<std::string> lines;
    wxStyledTextCtrl* c = frame_->control();
    for (int line = 0; line < c->GetLineCount(); ++line) {
      const int from = c->PositionFromLine(line), to = c->GetLineEndPosition(line);
      lines.emplace_back(c->GetTextRangeRaw(from, to).data(), static_cast<std::size_t>(to - from));
    }
    return lines;
  }
};

// Cyrillic words (two bytes a letter) with spaces, `bytes` long or a little more.
std::string Words(std::size_t bytes) {
  std::string words;
  while (words.size() < bytes) words += "ячейка таблицы ";
  return words;
}

TEST_F(MemoTest, LongLinesAreShownInPiecesAndReadBackWhole) {
  const std::size_t longest = Editor::kLongestShownLine;
  std::string euros;  // no space to break at: three bytes a character
  while (euros.size() < 3 * longest) euros += "\xE2\x82\xAC";
  const std::string text = "<td>" + Words(5 * longest) + "</td>\r\nshort\n" + euros + "\rtail";
  ed().Load(text, true);
  EXPECT_TRUE(ed().Content() == text);
  EXPECT_TRUE(ed().Text() == text + "\n");

  const std::vector<std::string> shown = Shown();
  EXPECT_GT(shown.size(), 10u);
  for (const std::string& line : shown) EXPECT_LE(line.size(), longest);
  // Broken behind a space where there is one, else between two characters.
  EXPECT_EQ(shown[0].back(), ' ');
  EXPECT_EQ(shown[1].back(), ' ');
  for (const std::string& line : shown) {
    if (line.rfind("\xE2", 0) == 0) {
      EXPECT_EQ(line.size() % 3, 0u);
    }
  }

  // A selection across a break holds the bytes on both sides of it, and no more.
  const std::size_t piece = shown[0].size();
  ed().SetSelStart(piece - 4);
  ed().SetSelEnd(piece + 1 + 6);
  EXPECT_EQ(ed().SelText(), text.substr(piece - 5, 10));
  ed().SelectAll();
  EXPECT_TRUE(ed().SelText() == text);
}

TEST_F(MemoTest, ATextShownInPiecesIsReadOnlyUntilTheNextLoad) {
  const std::string text = Words(2 * Editor::kLongestShownLine);
  ed().Load(text, true);
  ed().SetSelText("x");
  ed().ClearAll();
  ed().SetText("y\n");
  EXPECT_TRUE(ed().Content() == text);
  EXPECT_FALSE(ed().Modified());

  ed().Load("short", true);
  ed().SetSelText("x");
  EXPECT_EQ(ed().Content(), "xshort");
}

TEST_F(MemoTest, LinesUpToTheLimitAreLeftWhole) {
  // Lines end at CR as well: these are short lines, however long the stretch
  // between two LF.
  std::string text;
  for (int i = 0; i < 10; ++i) text += std::string(1000, 'a') + "\r";
  text += "\n" + std::string(Editor::kLongestShownLine, 'b');
  ed().Load(text, true);
  EXPECT_EQ(Shown().size(), 11u);  // the last CR and the LF end one line
  EXPECT_EQ(Shown().back().size(), Editor::kLongestShownLine);
  ed().SetSelText("x");
  EXPECT_TRUE(ed().Content() == "x" + text);
}

TEST_F(MemoTest, WrapsAtWordsUpToALimitThenScrollsSideways) {
  wxStyledTextCtrl* c = frame_->control();
  EXPECT_EQ(c->GetWrapMode(), wxSTC_WRAP_WORD);
  EXPECT_FALSE(c->GetUseHorizontalScrollBar());
  std::string lines;
  while (lines.size() <= Editor::kLargestWrappedText) lines += std::string(99, 'a') + "\n";
  ed().Load(lines, true);
  EXPECT_EQ(c->GetWrapMode(), wxSTC_WRAP_NONE);
  EXPECT_TRUE(c->GetUseHorizontalScrollBar());
  ed().Load("short", true);
  EXPECT_EQ(c->GetWrapMode(), wxSTC_WRAP_WORD);
  // Text typed or pasted past the limit turns wrapping off too.
  ed().Load(lines.substr(0, Editor::kLargestWrappedText - 10), true);
  EXPECT_EQ(c->GetWrapMode(), wxSTC_WRAP_WORD);
  ed().SetSelText(std::string(20, 'x'));
  EXPECT_EQ(c->GetWrapMode(), wxSTC_WRAP_NONE);
}

}  // namespace
