// The closing tag added as a tag is typed: a table of (text with the caret,
// what is typed, text after).
#include "tags/close_tag.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"
#include "tests/tags/caret_text.h"

namespace {

// Runs tags::ClosingFor over rows of text before, typed character and text after. Each row takes
// the path of a keystroke: the caret mark is cut out, the typed character goes in, ClosingFor is
// asked what to add, and its answer is applied. Text and caret are then compared in one string.
// Two plain tests call the function directly, for void elements and for a typed character that
// does not fit the text.
struct TypingCase {
  const char* name;
  const char* before;  // "|" marks the caret
  char typed;
  // When nothing is to be added, this is just the text before with the typed character in it and
  // the caret behind that.
  const char* after;
};

// GoogleTest finds this through the argument's type, so it has to stay in the same namespace as
// TypingCase; failures then show the row's name.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

// After '>' the caret stays in front of the added closing tag, ready for content; after '/' it
// ends up behind the completed tag. So "<p|" becomes "<p>|</p>", while "<ul><li>a<|" becomes
// "<ul><li>a</li>|".
const TypingCase kCases[] = {
    {"opening_tag", "<div class=\"a\"|", '>', "<div class=\"a\">|</div>"},
    {"bare_tag", "<p|", '>', "<p>|</p>"},
    {"written_case_kept", "<DIV|", '>', "<DIV>|</DIV>"},
    {"unquoted_value", "<a href=x|", '>', "<a href=x>|</a>"},
    {"value_holding_gt", "<a title=\"x>y\"|", '>', "<a title=\"x>y\">|</a>"},
    {"inside_an_element", "<ul>\n  <li|\n</ul>", '>', "<ul>\n  <li>|</li>\n</ul>"},
    {"before_another_closing", "<div|</p>", '>', "<div>|</div></p>"},
    {"cyrillic_text", "<p>Привет, <b|мир</p>", '>', "<p>Привет, <b>|</b>мир</p>"},
    {"crlf_page", "<ul>\r\n  <li|\r\n</ul>\r\n", '>', "<ul>\r\n  <li>|</li>\r\n</ul>\r\n"},
    {"crlf_in_tag", "<div\r\nclass=\"a\"\r\n|", '>', "<div\r\nclass=\"a\"\r\n>|</div>"},
    {"custom_element", "<my-card|", '>', "<my-card>|</my-card>"},
    {"script_tag_itself", "<script|", '>', "<script>|</script>"},
    {"void_br", "<p><br|", '>', "<p><br>|"},
    {"void_img", "<img src=\"a.png\"|", '>', "<img src=\"a.png\">|"},
    {"void_upper", "<BR|", '>', "<BR>|"},
    {"self_closing", "<br/|", '>', "<br/>|"},
    {"self_closing_div", "<div /|", '>', "<div />|"},
    {"in_comment", "<!-- <div|", '>', "<!-- <div>|"},
    {"in_script", "<script>if (a <b|", '>', "<script>if (a <b>|"},
    {"in_style", "<style>p <b|", '>', "<style>p <b>|"},
    {"in_quoted_value", "<a title=\"<b|", '>', "<a title=\"<b>|"},
    {"in_single_quoted_value", "<a title='<b|", '>', "<a title='<b>|"},
    {"closing_follows", "<div|</div>", '>', "<div>|</div>"},
    {"closing_follows_any_case", "<div|</DIV >", '>', "<div>|</DIV >"},
    {"closing_tag_typed", "<div>a</div|", '>', "<div>a</div>|"},
    {"text_gt", "a |", '>', "a >|"},
    {"empty_tag", "<|", '>', "<>|"},
    {"doctype", "<!DOCTYPE html|", '>', "<!DOCTYPE html>|"},
    {"slash_closes_innermost", "<ul><li>a<|", '/', "<ul><li>a</li>|"},
    {"slash_after_closed", "<ul><li>a</li><|", '/', "<ul><li>a</li></ul>|"},
    {"slash_written_case_kept", "<UL><|", '/', "<UL></UL>|"},
    {"slash_cyrillic", "<p>Текст <i>курсив<|", '/', "<p>Текст <i>курсив</i>|"},
    {"slash_crlf", "<ul>\r\n<li>a\r\n<|", '/', "<ul>\r\n<li>a\r\n</li>|"},
    {"slash_past_void", "<p><br><|", '/', "<p><br></p>|"},
    {"slash_nothing_open", "<p>a</p><|", '/', "<p>a</p></|"},
    {"slash_name_follows", "<div><|div>", '/', "<div></|div>"},
    {"slash_in_comment", "<div><!-- <|", '/', "<div><!-- </|"},
    {"slash_in_script", "<script>x = 1 <|", '/', "<script>x = 1 </|"},
    {"slash_in_value", "<div><a href=\"<|", '/', "<div><a href=\"</|"},
    {"slash_without_lt", "<div>a|", '/', "<div>a/|"},
    {"other_character", "<div|", 'x', "<divx|"},
};

class Closing : public testing::TestWithParam<TypingCase> {};

TEST_P(Closing, AddsTheClosingTagOrNothing) {
  const TypingCase& c = GetParam();
  CaretText t = WithCaret(c.before);
  // ClosingFor expects the character already in the text and the caret right behind it. For "<p|"
  // and '>' the text becomes "<p>" and the caret moves from 2 to 3.
  t.text.insert(t.caret, 1, c.typed);
  ++t.caret;
  const tags::Closing add = tags::ClosingFor(t.text, t.caret, c.typed);
  t.text.insert(t.caret, add.text);
  // An empty addition leaves the caret alone whatever caret_after says, since its size is 0.
  if (add.caret_after) t.caret += add.text.size();
  EXPECT_EQ(Marked(t.text, t.caret), c.after);
}

INSTANTIATE_TEST_SUITE_P(Tags, Closing, testing::ValuesIn(kCases), CaseName());

TEST(Closing, EveryVoidElementGetsNone) {
  for (const char* name : {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
                           "track", "wbr"}) {
    const std::string text = std::string("<") + name + ">";
    // The caret is the text's length, so it stands right behind the '>'.
    EXPECT_EQ(tags::ClosingFor(text, text.size(), '>').text, "") << name;
  }
}

TEST(Closing, OnlyTheTypedCharacterCounts) {
  // The text ends in '>', but '/' is given as the typed character, so the tag before the caret
  // must not be closed.
  EXPECT_EQ(tags::ClosingFor("<div>", 5, '/').text, "");
  // With the caret at 0 there is no character before it to look at.
  EXPECT_EQ(tags::ClosingFor("", 0, '>').text, "");
}

}  // namespace
