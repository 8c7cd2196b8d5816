// The find bar through the real main window: keys typed into the real
// fields, the counter, the messages beside the field, replace all as one
// undo step.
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

#include "platform/editor.h"
#include "search/find_bar.h"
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
  // The message as the user reads it, whatever lines it is wrapped on.
  std::string Message() {
    wxString label = bar().FindMessage->GetLabel();
    label.Replace("\n", " ");
    return label.utf8_string();
  }
  std::string Count() { return bar().FindCount->GetLabel().utf8_string(); }
  // Types into whatever has the focus, as the keyboard does.
  // Each returns once the keys were handled and a search or replace they
  // started has ended.
  void Type(const char* text) {
    RealText(text);
    EXPECT_TRUE(WaitFor([&] { return !bar().Busy(); }));
  }
  void Key(int key, int modifiers = wxMOD_NONE) {
    RealKey(key, modifiers);
    EXPECT_TRUE(WaitFor([&] { return !bar().Busy(); }));
  }
  void StartWith(const std::string& text, std::size_t caret) {
    editor().SetText(text);
    editor().SetSelStart(caret);
    wxUIActionSimulator().MouseMove(control()->GetScreenRect().GetPosition() + wxPoint(200, 100));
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
  EXPECT_GT(bar().Bar->GetScreenPosition().y, control()->GetScreenPosition().y);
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
  EXPECT_NE(bar().FindText->GetBackgroundColour(), control()->GetBackgroundColour());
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
  wxStyledTextCtrl* c = control();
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

// At the window's first size the message shows whole, on more lines when it
// must, and the bad expression says why in Russian.
TEST_F(FindBarTest, MessagesShowWholeAtTheWindowsFirstSize) {
  form->Maximize(false);
  ASSERT_TRUE(WaitFor([&] { return !form->IsMaximized(); }));
  StartWith("abc abd abe\n", 1);
  RunCommand("FindItem");
  ASSERT_TRUE(WaitFor([&] { return bar().Bar->GetClientSize().x < 900; })) << bar().Bar->GetClientSize().x;
  ASSERT_TRUE(WaitFor([&] { return bar().FindText->HasFocus(); }));
  const auto shown_whole = [&] {
    wxStaticText* m = bar().FindMessage;
    PumpEvents(50);
    return m->GetRect().GetRight() <= bar().Bar->GetClientSize().x && m->GetSize().x >= m->GetBestSize().x &&
           m->GetSize().y >= m->GetBestSize().y && m->IsShownOnScreen();
  };
  Type("ab");
  Key(WXK_RETURN);
  Key(WXK_RETURN);
  Key(WXK_RETURN);
  EXPECT_EQ(Message(), "дошли до конца, продолжено с начала");
  EXPECT_TRUE(WaitFor(shown_whole));
  bar().UseRegex->SetValue(true);
  bar().FindText->SetValue("*ab");
  EXPECT_EQ(Message(), "ошибка в выражении: *, +, ? или {} не после того, что можно повторить");
  EXPECT_TRUE(WaitFor(shown_whole));
  // The fields keep room to type in.
  EXPECT_GE(bar().FindText->GetSize().x, 100);
}

// Ctrl+G with the bar hidden and nothing found says so.
TEST_F(FindBarTest, FindNextWithTheBarHiddenSaysNotFound) {
  StartWith("abc\n", 1);
  RunCommand("FindItem");
  ASSERT_TRUE(WaitFor([&] { return bar().FindText->HasFocus(); }));
  Type("abc");
  Key(WXK_ESCAPE);
  ASSERT_FALSE(bar().Bar->IsShown());
  editor().SetText("xyz\n");
  RunCommand("FindNextItem");
  EXPECT_TRUE(WaitFor([&] { return bar().Bar->IsShownOnScreen(); }));
  EXPECT_TRUE(WaitFor([&] { return Message() == "не найдено"; })) << Message();
  // A bad expression, likewise.
  bar().UseRegex->SetValue(true);
  bar().FindText->SetValue("a(");
  bar().Close();
  RunCommand("FindNextItem");
  EXPECT_TRUE(bar().Bar->IsShownOnScreen());
  EXPECT_EQ(Message(), "ошибка в выражении: не закрыта скобка (");
}

// A click on an option leaves the typing in the field; Alt+C, W, R and L
// switch the options from the keyboard.
TEST_F(FindBarTest, OptionsKeepTheFocusInTheFieldAndHaveKeys) {
  StartWith("abc\n", 1);
  RunCommand("FindItem");
  ASSERT_TRUE(WaitFor([&] { return bar().FindText->HasFocus(); }));
  Type("ab");
  Click(bar().MatchCase);
  EXPECT_TRUE(WaitFor([&] { return bar().MatchCase->GetValue(); }));
  EXPECT_TRUE(WaitFor([&] { return bar().FindText->HasFocus(); }));
  Type("c");
  EXPECT_EQ(bar().FindText->GetValue(), "abc");
  const struct {
    int key;
    wxToggleButton* option;
  } keys[] = {{'C', bar().MatchCase}, {'W', bar().WholeWord}, {'R', bar().UseRegex}, {'L', bar().InSelection}};
  editor().SetSelStart(1);
  editor().SetSelEnd(4);
  for (const auto& k : keys) {
    SCOPED_TRACE(static_cast<char>(k.key));
    const bool was = k.option->GetValue();
    Key(k.key, wxMOD_ALT);
    EXPECT_TRUE(WaitFor([&] { return k.option->GetValue() != was; }));
    EXPECT_TRUE(bar().FindText->HasFocus());
  }
  EXPECT_EQ(bar().FindText->GetValue(), "abc");
}

// The replace buttons stand as high as the options and fit their captions;
// the count keeps its place, and the message after it too.
TEST_F(FindBarTest, ButtonsMatchTheOptionsAndTheCountKeepsItsPlace) {
  StartWith("ab ab ab\n", 1);
  RunCommand("ReplaceItem");
  ASSERT_TRUE(WaitFor([&] { return bar().FindText->HasFocus(); }));
  for (wxButton* b : {bar().ReplaceButton, bar().ReplaceAllButton}) {
    EXPECT_EQ(b->GetSize().y, bar().MatchCase->GetSize().y) << b->GetLabel();
    EXPECT_GE(b->GetSize().x, b->GetBestSize().x) << b->GetLabel();
  }
  const int count_at = bar().FindCount->GetPosition().x;
  const int message_at = bar().FindMessage->GetPosition().x;
  Type("ab");
  EXPECT_TRUE(WaitFor([&] { return Count() == "1 из 3"; })) << Count();
  Key(WXK_RETURN, wxMOD_SHIFT);  // round the start: a message beside the count
  EXPECT_NE(Message(), "");
  PumpEvents(50);
  EXPECT_EQ(bar().FindCount->GetPosition().x, count_at);
  EXPECT_EQ(bar().FindMessage->GetPosition().x, message_at);
  bar().FindText->SetValue("zz");  // no count, a message
  EXPECT_EQ(Message(), "не найдено");
  PumpEvents(50);
  EXPECT_EQ(bar().FindMessage->GetPosition().x, message_at);
}

// "В выд." takes the lines the user selected before the bar opened, not the
// match the bar selected in their place.
TEST_F(FindBarTest, InSelectionTakesTheSelectionTheBarOpenedWith) {
  std::string text;
  for (int i = 1; i <= 12; ++i) text += "a" + std::to_string(i) + "\n";
  StartWith(text, 1);
  RunCommand("FindItem");
  ASSERT_TRUE(WaitFor([&] { return bar().FindText->HasFocus(); }));
  Type("a");
  Key(WXK_ESCAPE);
  editor().SetSelStart(1 + 4 * 3);  // lines 5 to 10: "a5\n" to "a10\n"
  editor().SetSelEnd(1 + 9 * 3 + 4);
  ASSERT_EQ(editor().SelText(), "a5\na6\na7\na8\na9\na10\n");
  RunCommand("ReplaceItem");
  EXPECT_TRUE(WaitFor([&] { return editor().SelText() == "a"; }));  // the bar's first match
  bar().InSelection->SetValue(true);
  Send(bar().InSelection, wxEVT_TOGGLEBUTTON);
  EXPECT_TRUE(WaitFor([&] { return Count().find("6") != std::string::npos; })) << Count();
  EXPECT_TRUE(Count() == "1 из 6" || Count() == "всего 6") << Count();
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

// A new pattern over the same text does not read it again to tell whether it
// is UTF-8, but a text that has changed is read afresh: where bytes are no
// longer UTF-8 the interpreter's matches count (the JIT's differ there).
TEST_F(FindBarTest, ACountAfterAnEditSeesBytesThatAreNoLongerUtf8) {
  StartWith("abcd efgh ijkl", 1);
  RunCommand("FindItem");
  bar().UseRegex->SetValue(true);
  Send(bar().UseRegex, wxEVT_TOGGLEBUTTON);
  bar().FindText->SetValue("[^s]+");
  bar().FindText->SetValue("[^s]+()");
  ASSERT_TRUE(WaitFor([&] { return bar().Counted(); }));
  EXPECT_EQ(Count(), "1 из 1");
  editor().ReplaceBytes(5, 6, "\xff");
  EXPECT_TRUE(WaitFor([&] { return bar().Counted() && Count().find("из 2") != std::string::npos; })) << Count();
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
  RealKey(WXK_RETURN);  // returns while the search runs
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
  RealKey(WXK_RETURN, wxMOD_CONTROL | wxMOD_ALT);  // returns while the replace runs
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

}  // namespace
