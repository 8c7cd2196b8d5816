// The find bar and go to line through the real main window: keys typed into
// the real fields, the counter, the messages beside the field, replace all as
// one undo step, and the go-to-line prompt refusing what is no line.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "app/find_bar.h"
#include "app/goto_line_dialog.h"
#include "platform/editor.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/gui_wait.h"

namespace {

// A click or a toggle, as the control sends it.
void Send(wxWindow* control, wxEventType type) {
  wxCommandEvent e(type, control->GetId());
  e.SetEventObject(control);
  control->ProcessWindowEvent(e);
}

class FindBarTest : public MainWindowTest {
 protected:
  FindBar& bar() { return form->Finder(); }
  std::string Message() { return bar().FindMessage->GetLabel().utf8_string(); }
  std::string Count() { return bar().FindCount->GetLabel().utf8_string(); }
  // Types into whatever has the focus, as the keyboard does.
  void Type(const char* text) {
    wxUIActionSimulator sim;
    sim.Text(text);
    PumpEvents(50);
  }
  void Key(int key, int modifiers = wxMOD_NONE) {
    wxUIActionSimulator sim;
    sim.Char(key, modifiers);
    PumpEvents(50);
  }
  void StartWith(const std::string& text, std::size_t caret) {
    editor().SetText(text);
    editor().SetSelStart(caret);
    wxUIActionSimulator().MouseMove(form->SynEdit1->GetScreenRect().GetPosition() + wxPoint(200, 100));
  }
};

TEST_F(FindBarTest, IsHiddenUntilAskedForAndTakesAOneLineSelection) {
  EXPECT_FALSE(bar().Bar->IsShown());
  StartWith("один два\nтри\n", 1);
  editor().SetSelEnd(9);  // "один", a piece of one line
  RunCommand("FindItem");
  ASSERT_TRUE(bar().Bar->IsShownOnScreen());
  EXPECT_FALSE(bar().ReplaceRow->IsShown());
  EXPECT_EQ(bar().FindText->GetValue().utf8_string(), "один");
  EXPECT_TRUE(WaitFor([&] { return bar().FindText->HasFocus(); }));
  // The bar stands above the tag panels.
  EXPECT_LT(bar().Bar->GetScreenPosition().y, form->Panel1->GetScreenPosition().y);
  EXPECT_GT(bar().Bar->GetScreenPosition().y, form->SynEdit1->GetScreenPosition().y);
  // A selection over two lines is no pattern.
  bar().Close();
  editor().SetSelStart(1);
  editor().SetSelEnd(20);
  RunCommand("FindItem");
  EXPECT_EQ(bar().FindText->GetValue().utf8_string(), "один");
}

TEST_F(FindBarTest, TypingFindsCountsAndEnterAndEscapeWorkAsInOtherEditors) {
  StartWith("word x Word y WORD z\n", 8);
  RunCommand("FindItem");
  ASSERT_TRUE(WaitFor([&] { return bar().FindText->HasFocus(); }));
  Type("word");
  // The next match after the caret, counted among all three.
  EXPECT_TRUE(WaitFor([&] { return editor().SelText() == "Word"; })) << editor().SelText();
  EXPECT_TRUE(WaitFor([&] { return Count() == "2 из 3"; })) << Count();
  Key(WXK_RETURN);
  EXPECT_EQ(editor().SelText(), "WORD");
  EXPECT_TRUE(WaitFor([&] { return Count() == "3 из 3"; })) << Count();
  Key(WXK_RETURN);  // past the end: from the start, with a notice
  EXPECT_EQ(editor().SelStart(), 1u);
  EXPECT_EQ(Message(), "дошли до конца, продолжено с начала");
  Key(WXK_RETURN, wxMOD_SHIFT);  // and back round the start
  EXPECT_EQ(editor().SelText(), "WORD");
  EXPECT_EQ(Message(), "дошли до начала, продолжено с конца");
  Key(WXK_ESCAPE);
  EXPECT_FALSE(bar().Bar->IsShown());
  EXPECT_TRUE(WaitFor([&] { return editor().HasFocus(); }));
  EXPECT_EQ(editor().SelText(), "WORD");
  Type("new");  // typing goes over the match
  EXPECT_TRUE(WaitFor([&] { return editor().Text() == "word x Word y new z\n"; })) << editor().Text();
}

TEST_F(FindBarTest, OptionsNoMatchAndABadPatternSpeakBesideTheField) {
  StartWith("a.b a+b\n", 1);
  RunCommand("FindItem");
  ASSERT_TRUE(WaitFor([&] { return bar().FindText->HasFocus(); }));
  Type("a+b");
  EXPECT_EQ(editor().SelStart(), 5u);
  bar().UseRegex->SetValue(true);
  Send(bar().UseRegex, wxEVT_TOGGLEBUTTON);
  EXPECT_EQ(Message(), "не найдено");
  EXPECT_NE(bar().FindText->GetBackgroundColour(), form->SynEdit1->GetBackgroundColour());
  bar().FindText->SetValue("a(");
  EXPECT_EQ(Message().rfind("ошибка в выражении: ", 0), 0u) << Message();
  bar().FindText->SetValue("a.b");  // "." stands for any character, "+" too
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(editor().SelText(), "a+b");
}

TEST_F(FindBarTest, ReplaceAllWithCtrlAltEnterIsOneUndoStep) {
  const std::string text = "<b>x</b> <b>y</b>\n";
  StartWith(text, 1);
  RunCommand("ReplaceItem");
  ASSERT_TRUE(bar().ReplaceRow->IsShownOnScreen());
  ASSERT_TRUE(WaitFor([&] { return bar().FindText->HasFocus(); }));
  Type("b>");
  Key(WXK_TAB);  // from "Найти:" to "Заменить на:"
  ASSERT_TRUE(WaitFor([&] { return bar().ReplaceText->HasFocus(); }));
  Type("strong>");
  Key(WXK_RETURN, wxMOD_CONTROL | wxMOD_ALT);
  EXPECT_TRUE(WaitFor([&] { return editor().Text() == "<strong>x</strong> <strong>y</strong>\n"; })) << editor().Text();
  EXPECT_EQ(Message(), "Заменено: 4");
  editor().Undo();
  EXPECT_EQ(editor().Text(), text);
}

// Replace all leaves the caret where it was in the text (moved along with it)
// and the page where it was on the screen, as other editors do.
TEST_F(FindBarTest, ReplaceAllLeavesTheCaretAndTheViewWhereTheyWere) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "<b>строка " + std::to_string(i) + "</b>\n";
  StartWith(text, 1);
  RunCommand("ReplaceItem");
  bar().FindText->SetValue("b>");
  bar().ReplaceText->SetValue("strong>");
  editor().GoToLine(200);
  PumpEvents(50);
  wxStyledTextCtrl* c = form->SynEdit1;
  const int top = c->GetFirstVisibleLine();
  const std::size_t caret = editor().SelStart();
  bar().ReplaceAll();
  EXPECT_EQ(Message(), "Заменено: 800");
  // Each of the 199 lines above grew by 10 bytes ("strong>" twice for "b>").
  EXPECT_EQ(editor().SelStart(), caret + 199 * 10);
  EXPECT_EQ(editor().SelEnd(), editor().SelStart());
  EXPECT_EQ(editor().CaretY(), 200u);
  EXPECT_EQ(c->GetFirstVisibleLine(), top);
}

// A count that takes many slices goes on while the window is idle, a slice at
// a time: the calls the window runs before it looks at the keyboard again do
// not hold the whole count.
TEST_F(FindBarTest, ABigCountGoesOnASliceAtATimeWhileTheWindowIsIdle) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "слово слово слово\n";  // 1.5 million letters
  StartWith(text, 1);
  RunCommand("FindItem");
  bar().UseRegex->SetValue(true);
  bar().FindText->SetValue("\\w");  // every letter a match
  EXPECT_FALSE(bar().Counted());
  wxTheApp->ProcessPendingEvents();
  EXPECT_FALSE(bar().Counted());
  ASSERT_TRUE(WaitFor([&] { return bar().Counted(); }, 60000));
  EXPECT_EQ(Count(), "1 из 1500000");
}

// PCRE2 10.42's JIT reported a match past the end of a text that ends in
// bytes that are not UTF-8; taking its groups threw and ended the program.
TEST_F(FindBarTest, ARegexReplaceOnTextEndingInInvalidBytesReplacesAsTheInterpreterDoes) {
  StartWith("<p>abc</p>" + std::string(7, '\xff'), 1);
  RunCommand("ReplaceItem");
  bar().UseRegex->SetValue(true);
  Send(bar().UseRegex, wxEVT_TOGGLEBUTTON);
  bar().FindText->SetValue("[^s]+()");
  bar().ReplaceText->SetValue("$1");
  ASSERT_TRUE(WaitFor([&] { return bar().ReplaceText->HasFocus() || bar().FindText->HasFocus(); }));
  Key(WXK_RETURN, wxMOD_CONTROL | wxMOD_ALT);
  EXPECT_TRUE(WaitFor([&] { return !bar().Busy() && Message() == "Заменено: 1"; })) << Message();
  EXPECT_EQ(editor().ContentView(), std::string(7, '\xff'));
}

// A pattern that takes seconds over a big page: Enter starts the search, the
// window goes on answering while it runs, and Escape stops it.
TEST_F(FindBarTest, ALongSearchLeavesTheWindowAnsweringAndEscapeStopsIt) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += std::string(200, 'a') + "\n";  // 4 MB, no "x"
  StartWith(text, 1);
  text = editor().ContentView();
  RunCommand("FindItem");
  ASSERT_TRUE(WaitFor([&] { return bar().FindText->HasFocus(); }));
  bar().UseRegex->SetValue(true);
  Send(bar().UseRegex, wxEVT_TOGGLEBUTTON);
  bar().FindText->SetValue("(?s).{0,1000}x");
  // A timer that should fire every 10 ms: the most work the window's thread
  // did between two of its ticks while the search ran is how long it kept
  // from its events. Counted in the thread's own time: a loaded machine may
  // keep it waiting besides, which is no doing of the window's.
  wxTimer timer;
  const auto thread_time = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
  };
  auto last = thread_time();
  std::chrono::nanoseconds longest{};
  int ticks = 0;
  bool was_busy = false;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    const auto now = thread_time();
    if (was_busy && bar().Busy()) longest = std::max(longest, now - last), ++ticks;
    was_busy = bar().Busy();
    last = now;
  });
  timer.Start(10);
  Key(WXK_RETURN);
  ASSERT_TRUE(bar().Busy());
  EXPECT_EQ(Message(), "идёт поиск (Esc — прервать)");
  ASSERT_TRUE(WaitFor([&] { return ticks >= 20; }));
  EXPECT_LT(longest, std::chrono::milliseconds(100));
  Key(WXK_ESCAPE);
  EXPECT_TRUE(WaitFor([&] { return !bar().Busy(); }));
  timer.Stop();
  EXPECT_EQ(Message(), "поиск прерван");
  EXPECT_TRUE(bar().Bar->IsShown());  // the first Escape stops the search only
  EXPECT_TRUE(editor().ContentView() == text) << Message();
}

// Escape stops a replace too, with the text as it was; and a pattern that
// matches an empty string everywhere is not let loose on the page.
TEST_F(FindBarTest, EscapeStopsAReplaceAllAndEmptyMatchesEverywhereAreRefused) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += std::string(200, 'a') + "\n";
  StartWith(text, 1);
  text = editor().ContentView();
  RunCommand("ReplaceItem");
  ASSERT_TRUE(WaitFor([&] { return bar().FindText->HasFocus(); }));
  bar().UseRegex->SetValue(true);
  Send(bar().UseRegex, wxEVT_TOGGLEBUTTON);
  bar().FindText->SetValue("(?s).{0,1000}x");
  bar().ReplaceText->SetValue("y");
  Key(WXK_RETURN, wxMOD_CONTROL | wxMOD_ALT);
  ASSERT_TRUE(bar().Busy());
  Key(WXK_ESCAPE);
  EXPECT_TRUE(WaitFor([&] { return !bar().Busy(); }));
  EXPECT_EQ(Message(), "замена прервана, текст не изменён");
  EXPECT_TRUE(editor().ContentView() == text) << Message();

  bar().FindText->SetValue("x*");
  Key(WXK_RETURN, wxMOD_CONTROL | wxMOD_ALT);
  EXPECT_TRUE(WaitFor([&] { return !bar().Busy(); }));
  EXPECT_EQ(Message(), "выражение находит пустые места по всему тексту: замена не выполнена");
  EXPECT_TRUE(editor().ContentView() == text) << Message();
}

TEST_F(FindBarTest, GoToLineRefusesWhatIsNoLineInPlace) {
  StartWith("1\n2\n3\n4\n", 1);
  const auto dialog = [&]() -> wxDialog* { return form->fGoToLine; };
  WhileModal(
      dialog,
      [&](wxDialog& d) {
        auto& go = static_cast<TfGoToLine&>(d);
        EXPECT_EQ(go.GetTitle().utf8_string(), "Перейти к строке");
        EXPECT_EQ(go.Label1->GetLabel().utf8_string(), "Номер строки (1–4):");
        for (const char* bad : {"abc", "0", "5", ""}) {
          go.Edit1->SetValue(bad);
          Send(go.Button1, wxEVT_BUTTON);
          EXPECT_TRUE(go.IsModal()) << bad;
          EXPECT_NE(go.Message->GetLabel().utf8_string(), " ") << bad;
        }
        go.Edit1->SetValue(" 3 ");
        Send(go.Button1, wxEVT_BUTTON);
        EXPECT_FALSE(go.IsModal());
      },
      [&] { RunCommand("GoToLineItem"); });
  EXPECT_EQ(editor().CaretY(), 3u);
  EXPECT_EQ(editor().SelStart(), 5u);
}

}  // namespace
