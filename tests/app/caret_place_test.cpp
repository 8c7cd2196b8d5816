// The caret's place in the bottom bar of the real main window: line, column
// and the length of the selection, in characters, kept up as the caret moves.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/uiaction.h>

#include "app/document_commands.h"
#include "platform/editor.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/files.h"
#include "tests/support/gui_wait.h"

namespace {

class CaretPlaceTest : public MainWindowTest {
 protected:
  std::string Shown() { return form->CaretLabel->GetLabel().utf8_string(); }
  // Waits for the bar to show `expected`; what it shows then.
  std::string Becomes(const std::string& expected) {
    WaitFor([&] { return Shown() == expected; });
    return Shown();
  }
  // Selects from `anchor` to `caret` (1-based byte offsets), either way round.
  void Select(std::size_t anchor, std::size_t caret) {
    control()->SetAnchor(static_cast<int>(anchor) - 1);
    control()->SetCurrentPos(static_cast<int>(caret) - 1);
  }
  void Key(int key, int modifiers = wxMOD_NONE) {
    wxUIActionSimulator sim;
    sim.Char(key, modifiers);
    PumpEvents(30);
  }
};

TEST_F(CaretPlaceTest, StartsAtLineOneColumnOne) { EXPECT_EQ(Becomes("стр 1, кол 1"), "стр 1, кол 1"); }

// Where the caret or the selection stands (1-based byte offsets, as the
// editor counts them), and what the bar says.
struct Place {
  const char* name;
  std::size_t from, to;  // to == from: no selection
  const char* shown;
};
void PrintTo(const Place& c, std::ostream* os) { *os << c.name; }

// Line 2 starts with a tab (tab width 2) and has two-byte letters; line 3 has
// a byte that is not UTF-8, which shows as one character.
const std::string kText = "<p>\n\tЖук é\na\xFFz\n";

class CaretPlaceCases : public CaretPlaceTest, public testing::WithParamInterface<Place> {};

TEST_P(CaretPlaceCases, CountsCharactersNotBytes) {
  editor().SetText(kText);
  Select(GetParam().from, GetParam().to);
  EXPECT_EQ(Becomes(GetParam().shown), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Text, CaretPlaceCases,
    testing::Values(Place{"LineStart", 5, 5, "стр 2, кол 1"},
                    // A tab reaches the next tab stop.
                    Place{"AfterTab", 6, 6, "стр 2, кол 3"},
                    Place{"AfterTwoLetters", 10, 10, "стр 2, кол 5"},
                    Place{"LineEnd", 15, 15, "стр 2, кол 8"},
                    Place{"AfterByteThatIsNotUtf8", 18, 18, "стр 3, кол 3"},
                    Place{"SelectedWord", 6, 12, "стр 2, кол 6, выделено 3"},
                    // A line end is one character; the caret is where the selection ends.
                    Place{"SelectedOverLineEnd", 13, 18, "стр 3, кол 3, выделено 4"},
                    Place{"SelectedBackwards", 18, 13, "стр 2, кол 7, выделено 4"}),
    CaseName());

// Real keys move the caret and stretch the selection, and the bar follows;
// the selection's length stays right as one end moves back and forth.
TEST_F(CaretPlaceTest, FollowsTheKeys) {
  editor().SetText("один\nдва\n");
  editor().SetSelStart(1);
  wxUIActionSimulator().MouseMove(control()->GetScreenRect().GetPosition() + wxPoint(200, 100));
  ASSERT_TRUE(WaitFor([&] { return editor().HasFocus(); }));
  Key(WXK_DOWN);
  EXPECT_EQ(Becomes("стр 2, кол 1"), "стр 2, кол 1");
  Key(WXK_RIGHT);
  EXPECT_EQ(Becomes("стр 2, кол 2"), "стр 2, кол 2");
  Key(WXK_UP, wxMOD_SHIFT);  // "дин\nд"
  EXPECT_EQ(Becomes("стр 1, кол 2, выделено 5"), "стр 1, кол 2, выделено 5");
  Key(WXK_RIGHT, wxMOD_SHIFT);
  EXPECT_EQ(Becomes("стр 1, кол 3, выделено 4"), "стр 1, кол 3, выделено 4");
  Key(WXK_LEFT, wxMOD_SHIFT);
  Key(WXK_LEFT, wxMOD_SHIFT);
  EXPECT_EQ(Becomes("стр 1, кол 1, выделено 6"), "стр 1, кол 1, выделено 6");
  // Typed over: the selection goes, and the text is "xва".
  Key('x');
  EXPECT_EQ(Becomes("стр 1, кол 2"), "стр 1, кол 2");
  // Select all leaves the caret at the start.
  Key('A', wxMOD_CONTROL);
  EXPECT_EQ(Becomes("стр 1, кол 1, выделено 3"), "стр 1, кол 1, выделено 3");
  Key(WXK_RIGHT, wxMOD_SHIFT);
  EXPECT_EQ(Becomes("стр 1, кол 2, выделено 2"), "стр 1, кол 2, выделено 2");
}

// A page opened, or the text cleared, puts the caret at the start, and the bar follows.
TEST_F(CaretPlaceTest, FollowsAnOpenedPageAndClear) {
  const TempFolder folder("caret");
  const std::string path = folder.Path("page.htm");
  Spit(path, "<p>\xCA\xEE\xF0\xEE\xF2\xEA\xEE</p>\n");  // windows-1251
  editor().SetText("один\nдва\n");
  Select(10, 14);  // "дв"
  ASSERT_EQ(Becomes("стр 2, кол 3, выделено 2"), "стр 2, кол 3, выделено 2");
  ASSERT_TRUE(form->Documents().OpenFile(path));
  EXPECT_EQ(Becomes("стр 1, кол 1"), "стр 1, кол 1");
  editor().SetSelStart(18);  // after "<p>Коротко", decoded: 17 bytes
  EXPECT_EQ(Becomes("стр 1, кол 11"), "стр 1, кол 11");
  RunCommand("MenuItem14");  // clear
  EXPECT_EQ(Becomes("стр 1, кол 1"), "стр 1, кол 1");
}

// The bar keeps to its right end: the caret's place left of the encoding, clear of the buttons.
TEST_F(CaretPlaceTest, StandsLeftOfTheEncoding) {
  editor().SetText(std::string(99999, '\n') + "x");
  Select(1, 100001);
  ASSERT_EQ(Becomes("стр 100000, кол 2, выделено 100000"), "стр 100000, кол 2, выделено 100000");
  const wxRect caret = form->CaretLabel->GetRect();
  const wxRect encoding = form->EncodingLabel->GetRect();
  EXPECT_LT(caret.GetRight(), encoding.x);
  EXPECT_GT(caret.x, form->space->GetRect().GetRight());
  EXPECT_GE(caret.y, 0);
  EXPECT_LE(caret.GetBottom(), form->Panel3->GetClientSize().y);
}

}  // namespace
