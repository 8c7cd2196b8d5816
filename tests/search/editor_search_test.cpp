// Finding and replacing on the real editor: a table of searches, and replace
// all as one undo step that gives back the exact bytes.
#include "search/editor_search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <wx/stc/stc.h>

#include "encoding/encoding.h"
#include "tests/support/case_name.h"
#include "tests/support/editor_frame.h"

namespace {

using search::Direction;
using search::Options;
using search::Outcome;

// Options is filled by position: match case, whole word, regular expression. kPlain leaves all
// three off, so it ignores case, as the "fOO" row that finds "foo" shows.
constexpr Options kPlain{};
constexpr Options kCase{true, false, false};
constexpr Options kWord{false, true, false};
constexpr Options kRegex{false, false, true};

// One row of the table: the text and selection to begin with, the search to run, and what must be
// selected afterwards. Offsets count bytes, not letters: "привет " takes 13 bytes, so "ПРИВЕТ"
// behind it is 13 to 25.
struct FindCase {
  const char* name;
  std::string text;
  std::string pattern;
  Options options;
  std::size_t sel_from, sel_to;  // byte offsets from 0
  Direction direction;
  bool again;  // Enter: from behind the selection
  // Empty means that the search must report kNone and leave the start of the selection where it
  // was.
  std::optional<search::Match> expected;
  // The defaults let a row leave out its last fields; a row that gives a scope has to spell out
  // wrapped too.
  bool wrapped = false;
  search::Scope scope = {};
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

// The length is needed: built from the literal alone, the string would end at the NUL and be
// empty. It stands above the table because objects of one source file are initialised in order and
// a row uses it.
const std::string kNul("\0", 1);

// In "in_selection" the scope 3 to 8 shuts out the matches at 0 and 8, which leaves 4 to 7. In
// "in_selection_wraps_inside" that match is already selected, so the search goes round within the
// scope and comes back to it with wrapped set. The empty matches of "x*" show that a repeated
// search moves on: from 0 to 1, and from the end at 2 round to 0.
const FindCase kFindCases[] = {
    {"latin_any_case", "Foo foo FOO", "fOO", kPlain, 1, 1, Direction::kForward, false, search::Match{4, 7}},
    {"latin_match_case", "Foo foo FOO", "FOO", kCase, 0, 0, Direction::kForward, false, search::Match{8, 11}},
    {"cyrillic_any_case", "привет ПРИВЕТ Привет", "привет", kPlain, 0, 12, Direction::kForward, true,
     search::Match{13, 25}},
    {"cyrillic_any_case_title", "привет ПРИВЕТ Привет", "пРИВЕТ", kPlain, 14, 14, Direction::kForward, false,
     search::Match{26, 38}},
    {"cyrillic_match_case", "привет ПРИВЕТ Привет", "Привет", kCase, 0, 0, Direction::kForward, false,
     search::Match{26, 38}},
    {"word_at_start", "cat catalog bobcat cat", "cat", kWord, 0, 0, Direction::kForward, false, search::Match{0, 3}},
    {"word_at_end", "cat catalog bobcat cat", "cat", kWord, 0, 3, Direction::kForward, true, search::Match{19, 22}},
    {"word_by_punctuation", "cats,(cat).", "cat", kWord, 0, 0, Direction::kForward, false, search::Match{6, 9}},
    {"word_cyrillic", "кот котёнок Кот", "кот", kWord, 0, 6, Direction::kForward, true, search::Match{22, 28}},
    {"regex_groups", "x a1 b2", "([a-z])(\\d)", kRegex, 0, 0, Direction::kForward, false, search::Match{2, 4}},
    {"regex_empty_advances", "ab", "x*", kRegex, 0, 0, Direction::kForward, true, search::Match{1, 1}},
    {"regex_empty_ends_and_wraps", "ab", "x*", kRegex, 2, 2, Direction::kForward, true, search::Match{0, 0}, true},
    {"wrap_forward", "ab ab", "ab", kPlain, 3, 5, Direction::kForward, true, search::Match{0, 2}, true},
    {"backward", "ab ab", "ab", kPlain, 5, 5, Direction::kBackward, true, search::Match{3, 5}},
    {"wrap_backward", "ab ab", "ab", kPlain, 0, 2, Direction::kBackward, true, search::Match{3, 5}, true},
    {"across_line_end", "ab\ncd", "b\\nc", kRegex, 0, 0, Direction::kForward, false, search::Match{1, 4}},
    {"raw_bytes_and_nul", "\xff" + kNul + "foo" + kNul + "\xcf", "FOO", kPlain, 0, 0, Direction::kForward, false,
     search::Match{2, 5}},
    {"not_found", "abc", "abd", kPlain, 0, 0, Direction::kForward, false, std::nullopt},
    {"in_selection", "foo foo foo", "foo", kPlain, 0, 0, Direction::kForward, false, search::Match{4, 7}, false,
     search::Scope{false, 3, 8}},
    {"in_selection_wraps_inside", "foo foo foo", "foo", kPlain, 4, 7, Direction::kForward, true, search::Match{4, 7},
     true, search::Scope{false, 3, 8}},
};

class FindOnEditor : public WithEditorFrame<testing::TestWithParam<FindCase>> {};

TEST_P(FindOnEditor, SelectsTheExpectedMatch) {
  const FindCase& c = GetParam();
  frame_->Start(c.text);
  // The table and search::Match count from 0, the editor's positions from 1, hence each + 1 here
  // and below.
  ed().ShowSelection(c.sel_from + 1, c.sel_to + 1);
  const search::Pattern pattern(c.pattern, c.options);
  ASSERT_TRUE(pattern.Valid()) << pattern.Error();
  const search::FindResult r = search::FindAndSelect(ed(), pattern, c.direction, c.scope, c.again);
  if (!c.expected) {
    EXPECT_EQ(r.outcome, Outcome::kNone);
    EXPECT_EQ(ed().SelStart(), c.sel_from + 1);
    return;
  }
  ASSERT_EQ(r.outcome, Outcome::kFound);
  EXPECT_EQ(r.match.from, c.expected->from);
  EXPECT_EQ(r.match.to, c.expected->to);
  EXPECT_EQ(r.wrapped, c.wrapped);
  EXPECT_EQ(ed().SelStart(), c.expected->from + 1);
  EXPECT_EQ(ed().SelEnd(), c.expected->to + 1);
  // Finding moves the selection only; the text must stay byte for byte the same.
  EXPECT_EQ(ed().Content(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindOnEditor, testing::ValuesIn(kFindCases), CaseName());

using ReplaceOnEditor = WithEditorFrame<>;

// Holds a byte that is not UTF-8, two NULs and a valid two-byte letter, so any conversion on the
// way through replace or undo would show. The NULs are joined in as strings because a plain
// literal would be cut off at the first one.
const std::string kRaw = "<p>a\xff" + kNul + "b</p>\n\xcf\x80<P>" + kNul;

TEST_F(ReplaceOnEditor, ReplaceAllIsOneUndoStepThatGivesBackTheExactBytes) {
  frame_->Start(kRaw);
  search::Scope scope;
  const search::Pattern pattern("<p>", kPlain);
  // Two matches, "<p>" and "<P>", since kPlain ignores case; "</p>" does not contain the pattern.
  const search::ReplaceResult r = search::ReplaceAllIn(ed(), pattern, "<div>", scope);
  EXPECT_EQ(r.count, 2u);
  EXPECT_EQ(ed().Content(), "<div>a\xff" + kNul + "b</p>\n\xcf\x80<div>" + kNul);
  ed().Undo();
  EXPECT_EQ(ed().Content(), kRaw);
  // Undoing the single step must also bring the editor back to its unmodified state.
  EXPECT_FALSE(ed().Modified());
  ed().Redo();
  EXPECT_EQ(ed().Content(), "<div>a\xff" + kNul + "b</p>\n\xcf\x80<div>" + kNul);
}

// Rewriting the whole text would give the same content but would mark the "keep" lines as changed
// too, so the markers are checked line by line.
TEST_F(ReplaceOnEditor, ReplaceAllChangesOnlyTheLinesWithMatches) {
  frame_->Start("x\nkeep\nx\nkeep");
  search::Scope scope;
  search::ReplaceAllIn(ed(), search::Pattern("x", kPlain), "y", scope);
  EXPECT_EQ(ed().Content(), "y\nkeep\ny\nkeep");
  // The change bar (marker 2 of the gutter, platform/editor_setup.cpp) shows on the changed lines only.
  for (int line = 0; line < 4; ++line)
    EXPECT_EQ((frame_->control()->MarkerGet(line) & (1 << 2)) != 0, line % 2 == 0) << line;
}

TEST_F(ReplaceOnEditor, ReplaceAllInTheSelectionTouchesOnlyItAndTheSelectionFollows) {
  frame_->Start("aa [aa aa] aa");
  // Bytes 3 to 10 are "[aa aa]". ReplaceAllIn moves the scope's end along with the text: four
  // matches grow by one byte each, so 10 becomes 14.
  search::Scope scope{false, 3, 10};
  const search::ReplaceResult r = search::ReplaceAllIn(ed(), search::Pattern("a", kPlain), "bb", scope);
  EXPECT_EQ(r.count, 4u);
  EXPECT_EQ(ed().Content(), "aa [bbbb bbbb] aa");
  EXPECT_EQ(scope.to, 14u);
  EXPECT_EQ(ed().SelText(), "[bbbb bbbb]");
}

// A page in a code page: the editor holds its text as UTF-8, so Russian words
// are found as in any page, and what the code page lacks goes in as a
// character reference, with the selection over what really went in.
TEST_F(ReplaceOnEditor, InAPageInACodePageRussianIsFoundAndTheSelectionFollowsWhatWentIn) {
  frame_->Start("Привет [x, x] ПРИВЕТ");
  // KOI8-R has no euro sign, so the filter turns the replacement into "&#8364;" as it goes in. The
  // selection must be measured by those 7 bytes, not by the 3 of "€".
  ed().SetInsertFilter([](std::string_view text) { return encoding::Fit(text, encoding::Encoding::Koi8R); });
  // An editor position, counted from 1: offset 12, right after six two-byte letters. The 13 in the
  // scope below counts from 0 and is the "[" one byte further on.
  ed().SetSelStart(13);  // behind the first word
  const search::FindResult found =
      search::FindAndSelect(ed(), search::Pattern("привет", kPlain), Direction::kForward, search::Scope{}, true);
  EXPECT_EQ(found.outcome, Outcome::kFound);
  EXPECT_EQ(ed().SelText(), "ПРИВЕТ");
  search::Scope scope{false, 13, 19};  // "[x, x]"
  const search::ReplaceResult r = search::ReplaceAllIn(ed(), search::Pattern("x", kPlain), "€", scope);
  ed().SetInsertFilter({});
  EXPECT_EQ(r.count, 2u);
  EXPECT_EQ(ed().Content(), "Привет [&#8364;, &#8364;] ПРИВЕТ");
  EXPECT_EQ(ed().SelText(), "[&#8364;, &#8364;]");
  ed().Undo();
  EXPECT_EQ(ed().Content(), "Привет [x, x] ПРИВЕТ");
}

// Both lines change only if ^ and $ match at every line and \w takes Cyrillic letters.
TEST_F(ReplaceOnEditor, RegexReplacementUsesGroups) {
  frame_->Start("name=value\nкей=знач");
  search::Scope scope;
  search::ReplaceAllIn(ed(), search::Pattern("^(\\w+)=(\\w+)$", kRegex), "$2: $1", scope);
  EXPECT_EQ(ed().Content(), "value: name\nзнач: кей");
}

TEST_F(ReplaceOnEditor, ReplaceOneReplacesTheSelectedMatchAndSelectsTheNext) {
  // The caret starts inside the first "one", so the first call has no selected match to replace
  // and goes on to the one at offset 8. The second call replaces that one, finds nothing behind it
  // and wraps to the "one" at the start.
  frame_->Start("one two one", 2);
  search::Scope scope;
  const search::Pattern pattern("one", kPlain);
  bool replaced = false;
  // Not on a match yet: only finds.
  search::FindResult r = search::ReplaceAndFind(ed(), pattern, "1", scope, replaced);
  EXPECT_FALSE(replaced);
  EXPECT_EQ(r.match.from, 8u);
  r = search::ReplaceAndFind(ed(), pattern, "1", scope, replaced);
  EXPECT_TRUE(replaced);
  EXPECT_EQ(ed().Content(), "one two 1");
  EXPECT_TRUE(r.wrapped);
  EXPECT_EQ(ed().SelText(), "one");
  EXPECT_EQ(ed().SelStart(), 1u);
}

TEST_F(ReplaceOnEditor, GoToLinePutsTheCaretAtTheLineStartAndIgnoresLinesOutOfRange) {
  std::string text;
  for (int i = 1; i <= 300; ++i) text += "line " + std::to_string(i) + "\n";
  frame_->Start(text + "last", 7);
  // What is shown depends on the window's height, so the test waits until the control has been
  // laid out.
  ASSERT_TRUE(WaitFor([&] { return frame_->control()->LinesOnScreen() > 4; }));
  ed().GoToLine(250);
  EXPECT_EQ(ed().CaretY(), 250u);
  EXPECT_EQ(ed().SelText(), "");
  EXPECT_EQ(ed().LineText(ed().CaretY()).substr(0, 8), "line 250");
  const auto shown = ed().ShownRange();
  EXPECT_LT(shown.first, ed().SelStart());
  EXPECT_GT(shown.second, ed().SelStart());
  ed().GoToLine(301);
  EXPECT_EQ(ed().CaretY(), 301u);
  EXPECT_EQ(ed().SelStart(), text.size() + 1);
  // 0 and 302 lie just outside the 301 lines, and neither may move the caret.
  ed().GoToLine(0);
  ed().GoToLine(302);
  EXPECT_EQ(ed().CaretY(), 301u);
}

}  // namespace
