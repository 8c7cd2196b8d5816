// Tag wrapping on a real editor: where the tags go, where the caret ends,
// and that each command is one undo step.
#include "markup/wrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include <wx/stc/stc.h>

#include "markup/tag_pairs.h"
#include "tests/support/case_name.h"
#include "tests/support/column.h"
#include "tests/support/editor_frame.h"
#include "tests/support/gui_wait.h"

namespace {

enum class Routine { Selection, Line };

struct WrapCase {
  const char* name;
  std::string text;      // lines joined by LF
  // Offsets count UTF-8 bytes, not letters: in "Привет мир" the second word starts at 14, behind
  // twelve bytes and a space, and ends at 20.
  std::size_t from, to;  // selection as 1-based offsets; to == from: caret only
  Routine routine;
  std::string_view pair;
  std::string expected;  // the whole text afterwards, every line followed by LF
  std::size_t caret;     // offset of the caret afterwards
  std::string selected;  // what is selected afterwards
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

// WrapSelection leaves the caret between the tags when nothing was selected, 7 + 3 = 10 for "<b>",
// and otherwise behind the closing tag, 7 + 3 + 5 + 4 = 19 for "world". WrapLine lets the caret
// stay with its text: 4 becomes 8 behind an added "<li>". In empty_line the caret is at the very
// start of the line and stays at 3, in front of "<p>".
const WrapCase kCases[] = {
    {"caret_between_tags", "Hello world", 7, 7, Routine::Selection, markup::kPairB, "Hello <b></b>world\n", 10, ""},
    {"selection_in_a_line", "Hello world", 7, 12, Routine::Selection, markup::kPairB, "Hello <b>world</b>\n", 19, ""},
    {"selection_across_two_lines", "abc def\nghi jkl", 5, 12, Routine::Selection, markup::kPairUl,
     "abc <ul>def\nghi</ul> jkl\n", 21, ""},
    {"whole_line_with_its_line_end", "one\ntwo", 1, 5, Routine::Selection, markup::kPairUl, "<ul>one\n</ul>two\n", 14,
     ""},
    {"centred_caret_after_opening_tag", "", 1, 1, Routine::Selection, markup::kPairCenter,
     "<p style=\"text-align: center;\"></p>\n", 32, ""},
    {"right_caret_after_opening_tag", "ab", 2, 2, Routine::Selection, markup::kPairRight,
     "a<p style=\"text-align: right;\"></p>b\n", 32, ""},
    {"cyrillic_selection", "Привет мир", 14, 20, Routine::Selection, markup::kPairB, "Привет <b>мир</b>\n", 27, ""},
    {"line_with_spaces", "  item  \nx", 4, 4, Routine::Line, markup::kPairLi, "<li>  item  </li>\nx\n", 8, ""},
    {"empty_line", "a\n\nb", 3, 3, Routine::Line, markup::kPairP, "a\n<p></p>\nb\n", 3, ""},
    {"line_while_text_is_selected", "one two\nx", 5, 8, Routine::Line, markup::kPairB, "<b>one two</b>\nx\n", 8, "two"},
    {"cyrillic_line", "Привет", 13, 13, Routine::Line, markup::kPairH4, "<h4>Привет</h4>\n", 17, ""},
};

class WrapTest : public WithEditorFrame<testing::TestWithParam<WrapCase>> {
 protected:
  void Run(Routine routine, std::string_view pair) {
    if (routine == Routine::Selection) markup::WrapSelection(ed(), pair);
    else markup::WrapLine(ed(), pair);
  }
};

TEST_P(WrapTest, PutsThePairAroundTheTextAsOneUndoStep) {
  const WrapCase& c = GetParam();
  frame_->Start(c.text, c.from);
  if (c.to != c.from) ed().SetSelEnd(c.to);
  Run(c.routine, c.pair);
  EXPECT_EQ(ed().Text(), c.expected);
  EXPECT_EQ(ed().SelStart(), c.caret);
  EXPECT_EQ(ed().SelText(), c.selected);
  EXPECT_TRUE(ed().Modified());
  // A single Undo has to remove both tags; were they two steps, one tag would still be there.
  // Text() ends the last line with LF too, hence the "\n" added to the input.
  ed().Undo();
  EXPECT_EQ(ed().Text(), c.text + "\n");
  EXPECT_FALSE(ed().Modified());
}

INSTANTIATE_TEST_SUITE_P(Cases, WrapTest, testing::ValuesIn(kCases), CaseName());

// Reuses the fixture for tests that need no table row. TEST_F supplies no parameter, so GetParam()
// must not be called in them.
class WrapEdges : public WrapTest {};

TEST_F(WrapEdges, TypedTextGoesBetweenTheTags) {
  frame_->Start("");
  markup::WrapSelection(ed(), markup::kPairLi);
  ed().SetSelText("пункт");
  EXPECT_EQ(ed().Text(), "<li>пункт</li>\n");
}

TEST_F(WrapEdges, LineWrapInADocumentWithoutLinesMakesItsOnlyLine) {
  ed().ClearAll();
  markup::WrapLine(ed(), markup::kPairP);
  EXPECT_EQ(ed().Text(), "<p></p>\n");
  EXPECT_EQ(ed().LineCount(), 1u);
}

TEST_F(WrapEdges, LineWrapTwiceNests) {
  frame_->Start(" x ", 2);
  markup::WrapLine(ed(), markup::kPairB);
  markup::WrapLine(ed(), markup::kPairB);
  EXPECT_EQ(ed().Text(), "<b><b> x </b></b>\n");
  // Two calls make two undo steps, so one Undo takes off only the outer pair.
  ed().Undo();
  EXPECT_EQ(ed().Text(), "<b> x </b>\n");
}

TEST_F(WrapEdges, EveryPairWrapsASelection) {
  for (std::string_view pair : markup::kAllPairs) {
    frame_->Start("слово", 1);
    // "слово" is five letters of two bytes each, so it ends at offset 11.
    ed().SetSelEnd(11);
    markup::WrapSelection(ed(), pair);
    const std::size_t g = markup::SplitScan(pair).G;
    const std::string expected = std::string(pair.substr(0, g)) + "слово" + std::string(pair.substr(g)) + "\n";
    EXPECT_EQ(ed().Text(), expected);
    // The size includes the final LF, which makes it equal to the 1-based offset behind the
    // closing tag: for kPairB 3 + 10 + 4 = 17 bytes, and the caret stands at 18.
    EXPECT_EQ(ed().SelStart(), expected.size());  // right behind the closing tag
  }
}

TEST_F(WrapEdges, EscapeSelectionEscapesOnlyTheSelection) {
  frame_->Start("a <b> & \"c\" 'd'", 3);
  // 16 is the end of the text, so the apostrophes are selected too and stay only because they are
  // not reserved characters.
  ed().SetSelEnd(16);
  markup::EscapeSelection(ed());
  EXPECT_EQ(ed().Text(), "a &lt;b&gt; &amp; &quot;c&quot; 'd'\n");
  EXPECT_EQ(ed().SelText(), "");
  ed().Undo();
  EXPECT_EQ(ed().Text(), "a <b> & \"c\" 'd'\n");
}

TEST_F(WrapEdges, EscapeWithNothingSelectedChangesNothing) {
  frame_->Start("<x>", 2);
  // A bare caret does not make it fall back to the line or to the whole text.
  markup::EscapeSelection(ed());
  EXPECT_EQ(ed().Text(), "<x>\n");
  EXPECT_FALSE(ed().Modified());
}

// A column over columns 2-3: each line's piece is wrapped or escaped on its
// own, nothing outside the column changes, and one Undo takes it all back.
struct ColumnCase {
  const char* name;
  std::string lines;                      // lines joined by LF
  // A corner is a line and a column, both counted from 1, and the right edge is exclusive: {1, 2}
  // and {3, 4} take columns 2 and 3, "bc" in "abcdef".
  Corner anchor, caret;                   // the column
  std::string_view pair;                  // empty: escape
  std::string expected;                   // lines joined by LF
  std::vector<std::string> pieces_after;  // what is selected afterwards
};

void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

const std::string kLines(kColumnLines);

// An empty piece is treated in two ways: a column without width gets an empty pair on each line,
// but a line too short for a column that has width, like "g", gets none. Columns count letters,
// not bytes: in the first Cyrillic line columns 2 and 3 are a quote and "б", though the letter
// before them takes two bytes.
const ColumnCase kColumnCases[] = {
    {"bold", kLines, {1, 2}, {3, 4}, markup::kPairB, "a<b>bc</b>def\ng<b>hi</b>jkl\nm<b>no</b>pqr", {"", "", ""}},
    {"bold_from_the_bottom_up",
     kLines,
     {3, 4},
     {1, 2},
     markup::kPairB,
     "a<b>bc</b>def\ng<b>hi</b>jkl\nm<b>no</b>pqr",
     {"", "", ""}},
    {"centred",
     kLines,
     {1, 2},
     {3, 4},
     markup::kPairCenter,
     "a<p style=\"text-align: center;\">bc</p>def\n"
     "g<p style=\"text-align: center;\">hi</p>jkl\n"
     "m<p style=\"text-align: center;\">no</p>pqr",
     {"", "", ""}},
    {"column_without_width",
     kLines,
     {1, 2},
     {3, 2},
     markup::kPairLi,
     "a<li></li>bcdef\ng<li></li>hijkl\nm<li></li>nopqr",
     {"", "", ""}},
    {"short_line_gets_no_empty_pair",
     "abcdef\ng\nmnopqr",
     {1, 2},
     {3, 4},
     markup::kPairI,
     "a<i>bc</i>def\ng\nm<i>no</i>pqr",
     {"", "", ""}},
    {"escape",
     "<<<<<<\n>>>>>>\n&&&&&&",
     {1, 2},
     {3, 4},
     {},
     "<&lt;&lt;<<<\n>&gt;&gt;>>>\n&&amp;&amp;&&&",
     {"", "", ""}},
    {"escape_quotes_beside_cyrillic",
     "а\"б\"в\n\"\"\"\"\"\"\nгдежзи",
     {1, 2},
     {3, 4},
     {},
     "а&quot;б\"в\n\"&quot;&quot;\"\"\"\nгдежзи",
     {"", "", ""}},
};

class ColumnWrap : public WithEditorFrame<testing::TestWithParam<ColumnCase>> {};

TEST_P(ColumnWrap, ChangesOnlyTheColumnAsOneUndoStep) {
  const ColumnCase& c = GetParam();
  ed().Load(c.lines, true);
  SelectColumn(ed(), c.anchor, c.caret);
  // With an ordinary selection the checks below would say nothing about columns.
  ASSERT_TRUE(ed().SelHasPieces());
  if (c.pair.empty()) markup::EscapeSelection(ed());
  else markup::WrapSelection(ed(), c.pair);
  EXPECT_EQ(ed().Content(), c.expected);
  // The edges are sorted because the column may be drawn from either corner. The - 1 turns the
  // exclusive edge into the last column inside: 2 and 4 give 2 to 3, and a column without width
  // gives 2 to 1, an empty range.
  EXPECT_TRUE(KeptOutsideColumn(c.lines, ed().Content(), std::min(c.anchor.column, c.caret.column),
                                std::max(c.anchor.column, c.caret.column) - 1));
  EXPECT_EQ(ed().SelPieces(), c.pieces_after);
  EXPECT_TRUE(ed().HasFocus());
  ed().Undo();
  EXPECT_EQ(ed().Content(), c.lines);
  EXPECT_FALSE(ed().Modified());
}

INSTANTIATE_TEST_SUITE_P(Cases, ColumnWrap, testing::ValuesIn(kColumnCases), CaseName());

class ColumnWrapEdges : public WithEditorFrame<> {};

// The carets stand behind the closing tags, or between the tags of empty
// pairs, on every line: what is typed next goes there.
TEST_F(ColumnWrapEdges, CaretsStandWhereTheSinglePairWouldLeaveThem) {
  StartWithColumn(ed());
  markup::WrapSelection(ed(), markup::kPairB);
  // One call types on all three lines, since each line has kept a caret of its own.
  ed().TypeText("!");
  EXPECT_EQ(ed().Content(), "a<b>bc</b>!def\ng<b>hi</b>!jkl\nm<b>no</b>!pqr");

  ed().Load(kColumnLines, true);
  SelectColumn(ed(), {1, 2}, {3, 2});
  markup::WrapSelection(ed(), markup::kPairB);
  ed().TypeText("x");
  EXPECT_EQ(ed().Content(), "a<b>x</b>bcdef\ng<b>x</b>hijkl\nm<b>x</b>nopqr");
}

TEST_F(ColumnWrapEdges, EscapingAColumnWithNothingToEscapeChangesNothing) {
  StartWithColumn(ed());
  markup::EscapeSelection(ed());
  EXPECT_EQ(ed().Content(), kColumnLines);
  EXPECT_FALSE(ed().Modified());
  // Not even an empty undo step may remain, or the user's next Undo would seem to do nothing.
  EXPECT_FALSE(ed().CanUndo());
}

// Several separate ranges are wrapped each on its own, like a column's pieces.
TEST_F(ColumnWrapEdges, SeveralRangesAreWrappedEachOnItsOwn) {
  frame_->Start("one two three");
  // The control's own positions count from 0, unlike the editor's offsets: 0 to 3 is "one" and 8
  // to 13 is "three", the latter given with its end first.
  frame_->control()->SetSelection(0, 3);
  frame_->control()->AddSelection(13, 8);
  markup::WrapSelection(ed(), markup::kPairB);
  EXPECT_EQ(ed().Content(), "<b>one</b> two <b>three</b>");
  // One step covers both ranges, however many places the command changed.
  ed().Undo();
  EXPECT_EQ(ed().Content(), "one two three");
}

}  // namespace
