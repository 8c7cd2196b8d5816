// Column and several selections: each piece edited on its own, nothing
// outside the pieces touched.
#include "platform/editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <wx/stc/stc.h>
#include <wx/uiaction.h>

#include "tests/support/case_name.h"
#include "tests/support/column.h"
#include "tests/support/editor_frame.h"
#include "tests/support/gui_wait.h"

namespace {

using EditorTest = WithEditorFrame<>;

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
}  // namespace
