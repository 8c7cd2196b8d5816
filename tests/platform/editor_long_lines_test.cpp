// A page that is one long line: the control lays out the whole line to draw
// any of it, measuring each character with the toolkit's text layout, so
// each layout of a line of a megabyte takes a good part of a second. These
// count the text measured (whatever the machine's load): each step below
// lays the line out once at most.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <wx/app.h>
#include <wx/stc/stc.h>

#include "platform/editor_spelling.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/editor_frame.h"
#include "tests/support/measured_text.h"

namespace {

// Long enough that nothing but the line counts: the margin's digits and
// the like are a few bytes.
constexpr std::size_t kValue = 40000;

// One line: a tag whose attribute holds a long value, then some text.
std::string LongLine() {
  std::string line = "<p title=\"";
  for (std::size_t i = 0; i < kValue; ++i) line.push_back("abcdefghijklmnopqrstuvwxyz0123456789"[i % 36]);
  line += "\">Текст абзаца <b>жирный</b> и ещё текст.</p>";
  return line;
}

// Runs `step`, then events until `c` has drawn what it changed and nothing
// more is waiting; how many times over a line of `line` bytes was measured.
double LayoutsOf(wxStyledTextCtrl* c, std::size_t line, const std::function<void()>& step) {
  int painted = 0;
  auto count = [&](wxPaintEvent& e) {
    ++painted;
    e.Skip();
  };
  c->Bind(wxEVT_PAINT, count);
  measuredtext::Reset();
  step();
  const bool drawn = WaitFor([&] { return painted > 0; });
  while (wxTheApp->Pending() || wxTheApp->HasPendingEvents()) {
    if (wxTheApp->Pending()) wxTheApp->Dispatch();
    else wxTheApp->ProcessPendingEvents();
  }
  c->Unbind(wxEVT_PAINT, count);
  EXPECT_TRUE(drawn) << "not drawn";
  return static_cast<double>(measuredtext::SoFar().bytes) / static_cast<double>(line);
}

// A character typed, as the control's own key handling takes it.
void Type(wxStyledTextCtrl* c, int character) {
  wxKeyEvent e(wxEVT_CHAR);
  e.m_uniChar = static_cast<wxChar>(character);
  e.m_keyCode = character;
  e.SetEventObject(c);
  c->ProcessWindowEvent(e);
}

class LongLines : public WithEditorFrame<> {
 protected:
  double LayoutsOf(const std::function<void()>& step) { return ::LayoutsOf(frame_->control(), line_.size(), step); }
  void Type(int character) { ::Type(frame_->control(), character); }

  const std::string line_ = LongLine();
};

TEST_F(LongLines, OpeningLaysTheLineOutOnce) {
  EXPECT_LT(LayoutsOf([&] { ed().Load(line_, true); }), 1.3);
  EXPECT_EQ(ed().SelStart(), 1u);
  EXPECT_EQ(frame_->control()->GetFirstVisibleLine(), 0);
  EXPECT_EQ(frame_->control()->GetXOffset(), 0);
}

TEST_F(LongLines, OpeningAfterAPageScrolledAsideShowsTheStart) {
  LayoutsOf([&] { ed().Load(line_, true); });
  LayoutsOf([&] { ed().SetSelStart(line_.size()); });
  ASSERT_GT(frame_->control()->GetXOffset(), 0);
  ed().Load(line_, true);
  EXPECT_EQ(ed().SelStart(), 1u);
  EXPECT_EQ(frame_->control()->GetXOffset(), 0);
}

// A character typed into the attribute's value takes that value's colour;
// the control lays the line out before it colours, so it is coloured first.
TEST_F(LongLines, TypingLaysTheLineOutOnceAKey) {
  LayoutsOf([&] { frame_->Start(line_, kValue / 2); });
  for (const int character : {'x', 'y', ' ', 'z'}) {
    SCOPED_TRACE(static_cast<char>(character));
    EXPECT_LT(LayoutsOf([&] { Type(character); }), 1.3);
  }
  const int value_style = frame_->control()->GetStyleAt(20);
  EXPECT_EQ(frame_->control()->GetStyleAt(static_cast<int>(kValue / 2)), value_style);
  EXPECT_EQ(ed().LineText(1).substr(kValue / 2 - 1, 4), "xy z");
}

// The colouring of the rest of the line, as a character that changes it leaves it.
TEST_F(LongLines, TypingAQuoteColoursTheRestAsBefore) {
  LayoutsOf([&] { frame_->Start(line_, kValue / 2); });
  LayoutsOf([&] { Type('"'); });
  wxStyledTextCtrl* c = frame_->control();
  const std::string typed = ed().LineText(1);
  std::vector<int> styles;
  for (int pos = 0; pos < c->GetLength(); pos += 97) styles.push_back(c->GetStyleAt(pos));
  // The same text coloured from scratch.
  ed().Load(typed, true);
  c->Colourise(0, -1);
  for (std::size_t i = 0; i < styles.size(); ++i) ASSERT_EQ(c->GetStyleAt(static_cast<int>(i * 97)), styles[i]) << i * 97;
}

// Marks on a few words of the line (a misspelt word, a match found) are
// drawn over the layout there is.
struct MarkCase {
  const char* name;
  std::function<void(Editor&, std::size_t from, std::size_t to)> mark;
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class LongLineMarks : public LongLines, public testing::WithParamInterface<MarkCase> {};

TEST_P(LongLineMarks, LeaveTheLayoutAlone) {
  const std::function<void()> stop = editorspelling::OnChange(ed(), [](bool) {});
  LayoutsOf([&] { frame_->Start(line_); });
  EXPECT_LT(LayoutsOf([&] { GetParam().mark(ed(), kValue + 20, kValue + 25); }), 0.2);
  stop();
}

INSTANTIATE_TEST_SUITE_P(
    Marks, LongLineMarks,
    testing::Values(MarkCase{"misspelt", [](Editor& e, std::size_t a, std::size_t b) { editorspelling::Mark(e, a, b); }},
                    MarkCase{"found", [](Editor& e, std::size_t a, std::size_t b) { e.MarkFound(a, b); }}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// In the main window: a minified page often has a line or two besides the
// long one, and the control kept the layout of the caret's line alone, so
// drawing them put the long line's out: a caret move along it laid it out
// once or twice.
class LongLineWindow : public MainWindowTest {};

TEST_F(LongLineWindow, ShortLinesBesideTheLongOneLeaveItsLayoutAlone) {
  const std::string line = LongLine();
  const std::string page = "<!DOCTYPE html>\n" + line + "\n<p>конец</p>";
  const std::size_t text = page.find("Текст") + 1;
  auto layouts = [&](const std::function<void()>& step) { return LayoutsOf(control(), line.size(), step); };
  auto key = [&](int code) {
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.m_keyCode = code;
    e.SetEventObject(control());
    control()->ProcessWindowEvent(e);
  };
  layouts([&] { editor().Load(page, true); });
  layouts([&] { editor().SetSelStart(text); });
  layouts([&] { Type(control(), 'x'); });
  for (const int code : {WXK_RIGHT, WXK_HOME, WXK_END, WXK_LEFT})
    EXPECT_LT(layouts([&] { key(code); }), 0.2) << "key " << code << " on the long line";
}

}  // namespace

// The control widens its scroll range to the widest line drawn and then draws
// the whole window again; typing on at the end of the widest line widened it
// on every key. Past the window's width it is widened a step ahead.
TEST_F(LongLines, TypingOnPastTheWindowsWidthWidensTheScrollRangeRarely) {
  wxStyledTextCtrl* c = frame_->control();
  std::string page;
  for (int i = 0; i < 40; ++i) page += "строка текста для заполнения окна\n";
  ASSERT_TRUE(WaitUntilMapped(frame_));
  WaitUntilPlaced(frame_);
  // A last line wider than the window, whatever the font.
  const int x_width = std::max(1, c->TextWidth(0, "x"));
  const std::string text = page + std::string(static_cast<std::size_t>(c->GetClientSize().GetWidth() / x_width + 20), 'x');
  ed().Load(text, true);
  ed().SetSelStart(text.size() + 1);
  std::set<int> ranges;
  for (int i = 0; i < 60; ++i) {
    LayoutsOf([&] { Type('y'); });
    ranges.insert(c->GetScrollWidth());
  }
  EXPECT_LE(ranges.size(), 3u);
  EXPECT_GE(c->GetScrollWidth(), c->TextWidth(0, wxString(c->GetLine(c->GetLineCount() - 1))));
}

// A line narrower than the window keeps the range to its width: a wider range
// would show the scroll bar.
TEST_F(LongLines, ALineNarrowerThanTheWindowGetsNoScrollRangeAhead) {
  wxStyledTextCtrl* c = frame_->control();
  LayoutsOf([&] { ed().Load("<p>short</p>", true); });
  LayoutsOf([&] { Type('y'); });
  EXPECT_LT(c->GetScrollWidth(), c->GetClientSize().GetWidth());
}
