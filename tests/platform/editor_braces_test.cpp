// Bracket matching: the partner the control itself would find, looked for
// only within a reach, so that an unmatched bracket on a big page costs no
// read to the text's end.
#include "platform/editor_braces.h"

#include <gtest/gtest.h>

#include <string>
#include <wx/stc/stc.h>

#include "tests/support/case_name.h"
#include "tests/support/editor_frame.h"

namespace {

struct BraceCase {
  const char* name;
  const char* text;
  int at;  // the bracket, from 0
};
void PrintTo(const BraceCase& c, std::ostream* os) { *os << c.name; }

class Braces : public WithEditorFrame<testing::TestWithParam<BraceCase>> {};

// Within reach, the control's own answer, coloured or not.
TEST_P(Braces, AgreeWithTheControlWithinReach) {
  const BraceCase& c = GetParam();
  wxStyledTextCtrl* control = frame_->control();
  frame_->Start(c.text);
  for (const bool coloured : {false, true}) {
    SCOPED_TRACE(coloured ? "coloured" : "not coloured yet");
    if (coloured) control->Colourise(0, -1);
    EXPECT_EQ(MatchBrace(control, c.at), control->BraceMatch(c.at));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, Braces,
    testing::Values(BraceCase{"tag_forward", "<p>text</p>", 0}, BraceCase{"tag_backward", "<p>text</p>", 2},
                    BraceCase{"nested_parens", "<script>f((a), [b])</script>", 9},
                    BraceCase{"closing_paren_back", "<script>f((a), [b])</script>", 18},
                    BraceCase{"bracket_in_a_string", "<script>x = '(' + (y)</script>", 18},
                    BraceCase{"bracket_in_an_attribute", "<p title=\"(\">(x)</p>", 13},
                    BraceCase{"unmatched_to_the_end", "<p>(x</p>", 3},
                    BraceCase{"unmatched_to_the_start", "<p>x)</p>", 4},
                    BraceCase{"cyrillic_between", "<p>(привет)</p>", 3},
                    BraceCase{"not_a_bracket", "<p>x</p>", 3}),
    CaseName());

using BraceReach = WithEditorFrame<>;

// A partner farther than the reach is not looked for: neither matched nor
// called missing. Within a larger reach it is found, as the control finds it.
TEST_F(BraceReach, APartnerOutOfReachIsNeitherFoundNorMissing) {
  wxStyledTextCtrl* control = frame_->control();
  const std::string far = "(" + std::string(1000, 'x') + ")";
  frame_->Start(far);
  EXPECT_EQ(MatchBrace(control, 0, 500), std::nullopt);
  EXPECT_EQ(MatchBrace(control, 1001, 500), std::nullopt);
  EXPECT_EQ(MatchBrace(control, 0, 1000), std::nullopt) << "the partner is 1001 bytes away";
  EXPECT_EQ(MatchBrace(control, 0, 1001), 1001);
  EXPECT_EQ(MatchBrace(control, 1001, 1001), 0);
  EXPECT_EQ(control->BraceMatch(0), 1001);
  // The text's end within reach: unmatched.
  frame_->Start("(" + std::string(100, 'x'));
  EXPECT_EQ(MatchBrace(control, 0, 500), wxSTC_INVALID_POSITION);
}

// The default reach on a page of many megabytes.
TEST_F(BraceReach, TheDefaultReachIsAQuarterOfAMegabyteEachWay) {
  wxStyledTextCtrl* control = frame_->control();
  frame_->Start("<" + std::string(kBraceReach - 1, 'x') + ">" + std::string(1 << 20, 'y'));
  EXPECT_EQ(MatchBrace(control, 0), kBraceReach);
  frame_->Start("<" + std::string(kBraceReach, 'x') + ">");
  EXPECT_EQ(MatchBrace(control, 0), std::nullopt);
}

}  // namespace
