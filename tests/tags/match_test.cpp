// The tag at the caret and its partner, and the element around a stretch:
// tables of texts with the caret ("|") and the partner's start ("^") marked.
#include "tags/match.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace {

using Kind = tags::Match::Kind;

struct MatchCase {
  const char* name;
  const char* text;  // "|" the caret, "^" where the partner starts
  Kind kind;
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

const MatchCase kMatches[] = {
    {"opening", "<d|iv><p>a</p>^</div>", Kind::kPaired},
    {"closing", "^<div><p>a</p></d|iv>", Kind::kPaired},
    {"closing_before_gt", "<div>^<p>a</p|></div>", Kind::kPaired},
    {"after_lt", "<|div>x^</div>", Kind::kPaired},
    {"inner_of_same_name", "<div><d|iv>x^</div></div>", Kind::kPaired},
    {"outer_of_same_name", "^<div><div>x</div></di|v>", Kind::kPaired},
    {"opening_outer_of_same_name", "<di|v><div>x</div>^</div>", Kind::kPaired},
    {"past_comment", "<d|iv><!-- </div> -->^</div>", Kind::kPaired},
    {"back_past_comment", "^<div><!-- <div> --></d|iv>", Kind::kPaired},
    {"past_script", "<d|iv><script>if (a</div>) {}</script>^</div>", Kind::kPaired},
    {"past_style", "<d|iv><style>a > b {}</style>^</div>", Kind::kPaired},
    {"value_holding_gt", "<d|iv title=\"a>b\">x^</div>", Kind::kPaired},
    {"caret_in_value", "<div title=\"a>|b\">x^</div>", Kind::kPaired},
    {"past_void", "<p|><br><img src=x><input>^</p>", Kind::kPaired},
    {"any_case", "<D|IV>x^</div>", Kind::kPaired},
    {"cyrillic", "<p|>Привет, мир^</p>", Kind::kPaired},
    {"crlf", "<u|l>\r\n<li>a</li>\r\n^</ul>", Kind::kPaired},
    {"ends_unclosed_inner", "<u|l><li>a<li>b^</ul>", Kind::kPaired},
    {"unclosed", "<d|iv><p>x", Kind::kUnpaired},
    {"closing_nothing", "<p>a</p></d|iv>", Kind::kUnpaired},
    {"ended_by_next_item", "<ul><l|i>a<li>b</ul>", Kind::kUnpaired},
    {"ended_by_parent", "<div><s|pan>a</div>", Kind::kUnpaired},
    {"void", "<b|r>", Kind::kNone},
    {"void_with_attribute", "<img| src=x>", Kind::kNone},
    {"self_closing", "<div /|>", Kind::kNone},
    {"in_text", "<div>te|xt</div>", Kind::kNone},
    {"before_tag", "|<div></div>", Kind::kNone},
    {"in_comment", "<!-- <d|iv> --></div>", Kind::kNone},
    {"in_script", "<script>a = '<d|iv>';</script><div></div>", Kind::kNone},
    {"unterminated_tag", "<d|iv", Kind::kNone},
};

class Matching : public testing::TestWithParam<MatchCase> {};

TEST_P(Matching, FindsThePartner) {
  std::string text = GetParam().text;
  std::size_t caret = text.find('|');
  text.erase(caret, 1);
  const std::size_t partner = text.find('^');
  if (partner != std::string::npos) text.erase(partner, 1);
  if (partner < caret) --caret;
  const tags::Match m = tags::FindMatch(text, caret);
  EXPECT_EQ(m.kind, GetParam().kind);
  if (m.kind != Kind::kNone) {
    EXPECT_LT(m.tag.start, caret);
    EXPECT_GT(m.tag.end, caret);
    EXPECT_EQ(text[m.tag.start], '<');
    EXPECT_EQ(text[m.tag.end - 1], '>');
  }
  if (m.kind == Kind::kPaired) {
    EXPECT_EQ(m.partner.start, partner);
    EXPECT_EQ(m.partner.end, text.find('>', partner) + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Tags, Matching, testing::ValuesIn(kMatches), CaseName());

// On a 50 MB page a partner past the limits is not looked for further: nothing is told.
TEST(Matching, GivesUpPastItsLimitsOnABigPage) {
  std::string page = "<div>\n";
  while (page.size() < 50u * 1024 * 1024) page += "<p class=\"x\">Текст <!-- <div> --></p>\n";
  page += "</div>";
  EXPECT_EQ(tags::FindMatch(page, 2).kind, Kind::kNone);
  EXPECT_EQ(tags::FindMatch(page, page.size() - 2).kind, Kind::kNone);
  // Near ones are found as on a small page.
  EXPECT_EQ(tags::FindMatch(page, 8).kind, Kind::kPaired);
  EXPECT_EQ(tags::FindMatch(page, page.size() - 10).kind, Kind::kPaired);
  // Within the limits, the far partner is found.
  const std::string small = page.substr(0, 200000) + "</div>";
  EXPECT_EQ(tags::FindMatch(small, 2).partner.start, small.size() - 6);
}

// Looked for as far as the limit after the tag, and no farther.
TEST(Matching, LooksForThePartnerUpToTheLimit) {
  struct {
    std::size_t text;  // bytes between <div> and </div>
    Kind kind;
  } const cases[] = {
      {tags::kSearchLimit - 7, Kind::kPaired},
      {tags::kSearchLimit - 6, Kind::kPaired},  // </div> ends at the limit
      {tags::kSearchLimit - 5, Kind::kNone},
      {2 * tags::kSearchLimit, Kind::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string page = "<div>" + std::string(c.text, 'x') + "</div>\n<p>after</p>";
    EXPECT_EQ(tags::FindMatch(page, 2).kind, c.kind);
  }
}

struct ElementCase {
  const char* text;  // "[" and "]" mark what is selected, "{" and "}" the element around it
};

TEST(EnclosingElement, IsTheInnermostLargerElementAround) {
  const ElementCase cases[] = {
      {"<ul>{<li>a[]b</li>}</ul>"},
      {"{<ul>[<li>ab</li>]</ul>}"},
      {"<ul>{<l[]i>ab</li>}</ul>"},
      {"<ul>{<li>ab</l[]i>}</ul>"},
      {"{<ul><li>a[]b</ul>}"},
      {"<p>{<b>a [<!-- </b> -->] b</b>}</p>"},
      {"<div>{<div>[<div>x</div>]</div>}</div>"},
      {"{<div><p>При[вет</p>\r\n<p>ми]р</p></div>}"},
  };
  for (const ElementCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    std::size_t marks[4];
    const char names[] = "{[]}";
    for (int i = 0; i < 4; ++i) marks[i] = text.find(names[i]);
    for (int i = 3; i >= 0; --i) text.erase(marks[i], 1);
    // Positions once the marks are gone.
    const std::size_t open = marks[0], from = marks[1] - 1, to = marks[2] - 2, close = marks[3] - 3;
    const std::optional<tags::TagSpan> e = tags::EnclosingElement(text, from, to);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->start, open);
    EXPECT_EQ(e->end, close);
  }
  EXPECT_FALSE(tags::EnclosingElement("a b", 1, 1).has_value());
  EXPECT_FALSE(tags::EnclosingElement("<ul><li>a</li></ul>", 0, 19).has_value());
}

}  // namespace
