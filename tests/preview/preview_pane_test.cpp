// "Просмотр рядом": the page beside the editor in a real browser engine
// (WebKitGTK through wxWebView), from the main window, as the user drives it.
// Waits end on what the engine answers, never on time alone.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <webkit2/webkit2.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/uiaction.h>
#include <wx/webview.h>
#include <wx/xrc/xmlres.h>

#include "app/document_commands.h"
#include "app/preview_pane_wiring.h"
#include "app/settings.h"
#include "encoding/encoding.h"
#include "platform/editor.h"
#include "preview/preview_pane.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/files.h"
#include "tests/support/gui_wait.h"

namespace {

constexpr int kEngineStartMs = 30000;  // the engine's first start, on a loaded machine

// A test saves a page with Open, shows the pane with ShowPane, then edits through the editor and
// asks the engine with WaitJs what the page has become. Each test gets its own temporary folder,
// which also holds the runtime folder, the picture and the style sheet.
class PaneTest : public MainWindowTest {
 protected:
  // The environment, the settings and the site's files come before the base SetUp, because that
  // call makes the window, and the window takes the pane's state and width from the settings.
  void SetUp() override {
    const std::string runtime = dir_ + "/run";
    // The desktop's rules want the runtime folder open to its user alone, hence 0700.
    ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
    // Copied into a string, since the setenv below may reuse or free the storage that getenv
    // points to.
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_runtime_ = old;
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    settings::WriteBool(PreviewPaneWiring::kShownKey, false);
    // The starting width for the sash test, which waits for the setting to become anything but
    // 500.
    settings::WriteLong(PreviewPaneWiring::kWidthKey, 500);
    std::filesystem::create_directory(site_);
    // The list of image handlers belongs to the whole process and SetUp runs for each test, so the
    // PNG handler is added only when missing. wxImage owns it from then on.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    // The odd width is the mark by which the first test knows the picture: naturalWidth must give
    // 7.
    ASSERT_TRUE(wxImage(7, 5).SaveFile(wxString::FromUTF8(site_ + "/a.png"), wxBITMAP_TYPE_PNG));
    Spit(site_ + "/style.css", "p { color: rgb(255, 0, 0); }\n");
    MainWindowTest::SetUp();
  }

  // The window goes first, while the runtime folder it was started with is still set.
  void TearDown() override {
    MainWindowTest::TearDown();
    // The maker is static, so one set by a test would otherwise serve the tests after it in the
    // same process.
    PreviewPane::SetEngineMaker({});
    // An unset variable and an empty one are different states, so a variable that was not there is
    // removed again rather than set to nothing.
    if (old_runtime_) ::setenv("XDG_RUNTIME_DIR", old_runtime_->c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
  }

  PreviewPaneWiring& Side() { return form->SidePreview(); }
  // Looked up on each call and not kept, because a test may destroy the window and make another
  // one in `form`.
  wxSplitterWindow* Splitter() { return XRCCTRL(*form, "PreviewSplitter", wxSplitterWindow); }
  bool MenuChecked() { return form->GetMenuBar()->IsChecked(TForm1::CommandId("SidePreview")); }

  // The page saved in a folder whose name has Cyrillic letters and spaces, opened.
  void Open(const std::string& bytes) {
    // Works on the raw bytes, so a caller can pass a page in another encoding.
    Spit(page_, bytes);
    ASSERT_TRUE(form->Documents().OpenFile(page_));
  }

  // F12, and the page loaded in the pane.
  wxWebView* ShowPane() {
    // The command is a toggle, so ShowPane must be called while the pane is hidden; otherwise it
    // would hide it. Null comes back when there is no pane, no engine, or no answer in time, and
    // callers assert on that.
    RunCommand("SidePreview");
    PreviewPane* pane = Side().Pane();
    if (!pane) return nullptr;
    // Set straight after the command, before events run again: the engine is made later, so the
    // first load cannot slip by uncounted. The callback stays set, and later reloads go on raising
    // loads_.
    pane->OnLoaded([this] { ++loads_; });
    // The engine is made after the pane shows.
    if (!WaitFor([&] { return loads_ > 0 || pane->Said() == PreviewPane::kNoEngine; }, kEngineStartMs) ||
        !pane->View())
      return nullptr;
    // The caret's part of the page brought into view, which is asked for after the load.
    const std::string hash = "#zelto-line-" + std::to_string(editor().CaretY());
    // Waiting for the jump here keeps it from arriving later and moving a page that the test has
    // scrolled itself.
    return WaitJs(pane->View(), "location.hash", hash) ? pane->View() : nullptr;
  }

  // What a script gives back, or "(no answer)".
  static std::string Js(wxWebView* view, const std::string& script) {
    wxString result;
    // A failed script gives a text that no test expects, so WaitJs just asks again instead of
    // stopping.
    if (!view->RunScript(wxString::FromUTF8(script), &result)) return "(no answer)";
    return result.utf8_string();
  }
  static bool WaitJs(wxWebView* view, const std::string& script, const std::string& expected, int ms = 10000) {
    // The script runs anew at each look, so it should only read the page and not change it.
    return WaitFor([&] { return Js(view, script) == expected; }, ms);
  }

  // Whether the keyboard's focus is in the engine's widget, which the toolkit
  // does not follow: GTK tells.
  bool PaneHasFocus(wxWebView* view) {
    // Asks for the focus widget within the main window. The engine's widget sits inside the handle
    // of the view, hence the ancestor test; a widget does not count as its own ancestor.
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(form->GetHandle()));
    return focus && gtk_widget_is_ancestor(focus, view->GetHandle());
  }

  // A page of numbered paragraphs, one a line, far longer than the pane.
  static std::string LongPage(int paragraphs) {
    std::string page = "<html><head><title>t</title></head><body>\n";
    for (int i = 1; i <= paragraphs; ++i)
      page += "<p id=\"p" + std::to_string(i) + "\">Абзац " + std::to_string(i) + "</p>\n";
    return page + "</body></html>\n";
  }

  // Members are made in the order they are declared, and each path below is built from the one
  // above it, so the order must stay.
  TempFolder folder_{"pane"};
  const std::string dir_ = folder_.Dir();
  const std::string site_ = dir_ + "/мой сайт";
  const std::string page_ = site_ + "/page 1.htm";
  // Empty when the variable was not set before the test.
  std::optional<std::string> old_runtime_;
  // Raised by the OnLoaded callback. A test that waits for a reload notes the count first and
  // waits until it is exceeded.
  int loads_ = 0;
};

TEST_F(PaneTest, HiddenAtStartWithoutAnEngineAndShowsThePageWithItsPictureAndStyle) {
  Open(
      "<html><head><link rel=\"stylesheet\" href=\"style.css\"></head>\n"
      "<body><p id=\"x\">Привет</p><img src=\"a.png\"></body></html>\n");
  EXPECT_FALSE(Splitter()->IsSplit());
  // The pane itself is made at the first F12, so a null pointer here means that no engine can have
  // been started.
  EXPECT_EQ(Side().Pane(), nullptr) << "the engine was started with the window";
  EXPECT_FALSE(MenuChecked());
  editor().SetFocus();
  // The focus must really be in the editor before F12, or the last check would prove nothing.
  ASSERT_TRUE(WaitFor([&] { return editor().HasFocus(); }));

  wxWebView* view = ShowPane();
  ASSERT_TRUE(view);
  EXPECT_TRUE(Splitter()->IsSplit());
  EXPECT_TRUE(MenuChecked());
  // The script gives "false" while the picture is loading, "0" if it could not be read, and "7"
  // once it is there with its width.
  EXPECT_TRUE(WaitJs(view, "String(document.images[0].complete && document.images[0].naturalWidth)", "7"));
  EXPECT_EQ(Js(view, "getComputedStyle(document.getElementById('x')).color"), "rgb(255, 0, 0)");
  EXPECT_EQ(Js(view, "document.getElementById('x').textContent"), "Привет");
  // Lets a focus change that comes late happen before it is looked for.
  PumpEvents(100);
  EXPECT_TRUE(editor().HasFocus() && !PaneHasFocus(view)) << "showing the pane took the focus";
}

TEST_F(PaneTest, ATypedWordShowsWithinTwoSecondsAndTheFileIsNotWritten) {
  const std::string bytes = "<html><body>\n<p id=\"x\">начало</p>\n</body></html>\n";
  Open(bytes);
  wxWebView* view = ShowPane();
  ASSERT_TRUE(view);
  // find counts from 0 and SetSelStart from 1, so this puts the caret right before the word, and
  // the typed text lands in front of it.
  editor().SetSelStart(editor().Text().find("начало") + 1);
  ASSERT_TRUE(FocusForKeys(control()));
  RealText("zelto ");
  const auto typed = std::chrono::steady_clock::now();
  EXPECT_TRUE(WaitJs(view, "document.getElementById('x').textContent", "zelto начало", 2000));
  // The wait has a limit of its own, but its last script call may run past it; the clock bounds
  // the whole.
  EXPECT_LT(std::chrono::steady_clock::now() - typed, std::chrono::seconds(2));
  EXPECT_TRUE(editor().HasFocus() && !PaneHasFocus(view)) << "the refresh took the focus";
  // The pane shows the text in the editor, unsaved changes included, and the refresh must leave
  // the file's bytes as they were.
  EXPECT_EQ(Slurp(page_), bytes);
}

TEST_F(PaneTest, ARefreshKeepsThePageWhereItWasScrolled) {
  Open(LongPage(300));
  // The "<" keeps the search from ending at "Абзац 10" or "Абзац 100". With the caret near the
  // top, the load's own jump goes there, far from the 2000 scrolled to below.
  editor().SetSelStart(editor().Text().find("Абзац 1<") + 1);
  wxWebView* view = ShowPane();
  ASSERT_TRUE(view);
  Js(view, "scrollTo(0, 2000)");
  ASSERT_TRUE(WaitJs(view, "String(scrollY)", "2000"));
  // An edit on the caret's line, which stays where it was.
  editor().TypeText("новый ");
  EXPECT_TRUE(WaitJs(view, "document.getElementById('p1').textContent", "новый Абзац 1"));
  // The new text, waited for above, proves the refreshed page is in. The position may be put back
  // a moment after that, so it is waited for too.
  const bool kept = WaitJs(view, "String(scrollY)", "2000");
  EXPECT_TRUE(kept) << loads_ << " loads; " << Js(view, "location.hash + ' ' + String(scrollY)");
}

// The colour on screen at a point, as the display shows it.
wxColour ScreenColour(wxPoint at) {
  // Reads a single pixel of the root window, so it sees what is really displayed, whichever widget
  // drew it.
  GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), at.x, at.y, 1, 1);
  // An invalid colour equals no valid one, so a failed shot counts as "not red" for the callers.
  if (!shot) return wxColour();
  const guchar* rgb = gdk_pixbuf_get_pixels(shot);
  const wxColour colour(rgb[0], rgb[1], rgb[2]);
  // The pixels belong to the shot, so they are copied into the colour before it is released.
  g_object_unref(shot);
  return colour;
}

TEST_F(PaneTest, ARefreshShowsTheOldPageUntilTheNewOneNeverTheEnginesWhite) {
  // A strong background tells the page from the engine's white at a single point.
  std::string page = "<html><head><style>body { background: #ff0000; }</style></head><body>\n";
  for (int i = 1; i <= 300; ++i) page += "<p>Абзац " + std::to_string(i) + "</p>\n";
  Open(page + "</body></html>\n");
  wxWebView* view = ShowPane();
  ASSERT_TRUE(view);
  // The paragraphs are short and start at the left, so the middle of the view shows plain
  // background and not a letter.
  const wxPoint middle = view->GetScreenRect().GetPosition() + view->GetSize() / 2;
  const wxColour red(255, 0, 0);
  // The first page must be drawn before the edit, or its own start would be counted as a flash.
  ASSERT_TRUE(WaitFor([&] { return ScreenColour(middle) == red; })) << ScreenColour(middle).GetAsString().utf8_string();
  editor().SetSelStart(editor().Text().find("Абзац 1<") + 1);
  const int loads = loads_;
  editor().TypeText("новый ");
  // Looked at from the edit until well after the new page is loaded and drawn.
  int looks = 0, after = 0, other = 0;
  // The condition does the sampling: each time it is asked, it takes one look at the screen. It
  // ends only after 100 looks that follow the new load, so a flash between load and drawing is
  // seen too.
  ASSERT_TRUE(WaitFor([&] {
    ++looks;
    if (ScreenColour(middle) != red) ++other;
    if (loads_ > loads) ++after;
    return after >= 100;
  }));
  // A single look at another colour fails the test.
  EXPECT_EQ(other, 0) << "of " << looks << " looks";
}

TEST_F(PaneTest, TheCaretOnTheLastParagraphBringsItIntoView) {
  Open(LongPage(300));
  wxWebView* view = ShowPane();
  ASSERT_TRUE(view);
  // Both edges must lie inside the window: the top not above it and the bottom not below it.
  const std::string in_view =
      "(function () { var r = document.getElementById('p300').getBoundingClientRect();"
      " return String(r.top >= 0 && r.bottom <= innerHeight); })()";
  // Out of view at first; otherwise the wait below would pass without any scrolling.
  ASSERT_EQ(Js(view, in_view), "false");
  editor().GoToLine(301);  // "<p id=p300>", behind the line of the head and body
  EXPECT_TRUE(WaitJs(view, in_view, "true"));
  editor().GoToLine(2);
  // A top edge at 0 or below it means the page has come back up from the last paragraph.
  EXPECT_TRUE(WaitJs(view, "String(document.getElementById('p1').getBoundingClientRect().top >= 0)", "true"))
      << Js(view, "location.hash + ' ' + scrollY");
}

TEST_F(PaneTest, AClickIntoThePaneTakesTheFocusAndAClickIntoTheTextGivesItBack) {
  Open("<p>x</p>\n");
  wxWebView* view = ShowPane();
  ASSERT_TRUE(view);
  Click(view);
  const auto in_pane = [&] { return PaneHasFocus(view); };
  // Both halves are needed: the engine's widget has the focus by GTK's account, and the editor has
  // given it up.
  EXPECT_TRUE(WaitFor([&] { return in_pane() && !editor().HasFocus(); }));
  Click(control());
  EXPECT_TRUE(WaitFor([&] { return editor().HasFocus() && !in_pane(); }));
}

// A page in windows-1251, with and without a charset of its own.
class CodePagePane : public PaneTest, public testing::WithParamInterface<const char*> {};

TEST_P(CodePagePane, ShowsItsRussianText) {
  const std::string text = "Привет, мир! Это страница в кодировке, которую читают правильно.";
  // The literals here are UTF-8, and Encode turns the whole page into windows-1251, so the file
  // holds one byte for each Cyrillic letter.
  Open(encoding::Encode(
      "<html><head>" + std::string(GetParam()) + "</head><body><p id=\"x\">" + text + "</p></body></html>\n",
      encoding::Encoding::Windows1251));
  // The page with only a title names no charset, so its encoding has to be told from the bytes.
  // Checked first, so that a wrong guess on opening is not taken for a fault of the pane.
  ASSERT_EQ(form->Documents().Encoding(), encoding::Encoding::Windows1251);
  wxWebView* view = ShowPane();
  ASSERT_TRUE(view);
  EXPECT_EQ(Js(view, "document.getElementById('x').textContent"), text);
}

INSTANTIATE_TEST_SUITE_P(Charsets, CodePagePane,
                         testing::Values("<meta charset=\"windows-1251\">", "<title>без charset</title>"));

TEST_F(PaneTest, HiddenAndShownAgainShowsWhatChangedMeanwhile) {
  Open("<html><body>\n<p id=\"x\">раз</p>\n</body></html>\n");
  wxWebView* view = ShowPane();
  ASSERT_TRUE(view);
  // Kept to compare with the pane after the second showing: hiding must not destroy it.
  PreviewPane* pane = Side().Pane();

  RunCommand("SidePreview");
  EXPECT_FALSE(Splitter()->IsSplit());
  EXPECT_FALSE(pane->IsShown());
  EXPECT_FALSE(MenuChecked());
  // The default is the opposite of what is expected, so a setting that was not written fails the
  // check. The later read does the same with false.
  EXPECT_FALSE(settings::ReadBool(PreviewPaneWiring::kShownKey, true));
  editor().SetSelStart(editor().Text().find("раз") + 1);
  editor().TypeText("два ");

  RunCommand("SidePreview");
  EXPECT_EQ(Side().Pane(), pane) << "the engine was started again";
  EXPECT_TRUE(Splitter()->IsSplit());
  EXPECT_TRUE(settings::ReadBool(PreviewPaneWiring::kShownKey, false));
  // The view from the first showing is still the one in use, and it has caught up with the edit
  // made while it was hidden.
  EXPECT_TRUE(WaitJs(view, "document.getElementById('x').textContent", "два раз"));
}

TEST_F(PaneTest, ANewWindowShowsThePaneAsTheLastOneLeftIt) {
  Open("<p>x</p>\n");
  ASSERT_TRUE(ShowPane());
  // The sash dragged with the pointer.
  wxSplitterWindow* splitter = Splitter();
  // The middle of the sash in screen coordinates, which the simulated pointer needs.
  const wxPoint sash = splitter->ClientToScreen(
      wxPoint(splitter->GetSashPosition() + splitter->GetSashSize() / 2, splitter->GetClientSize().y / 2));
  wxUIActionSimulator sim;
  sim.MouseMove(sash);
  // Events run between the steps, so the splitter sees the pointer on the sash before the press,
  // and the drag before the release.
  PumpEvents(50);
  sim.MouseDown();
  sim.MouseMove(sash - wxPoint(100, 0));
  PumpEvents(50);
  sim.MouseUp();
  ASSERT_TRUE(WaitFor([&] { return settings::ReadLong(PreviewPaneWiring::kWidthKey, 0) != 500; }));
  const long width = settings::ReadLong(PreviewPaneWiring::kWidthKey, 0);
  // The pane is at the right, so a sash moved 100 to the left widens it from 500 to about 600.
  EXPECT_NEAR(width, 600, 4);

  form->Destroy();
  // Destroy only asks for the window's end, so events must run until `form` is null.
  ASSERT_TRUE(WaitFor([&] { return !form; }));
  // The base SetUp, not this class's own, which would write the settings back to hidden and 500
  // and fail on the runtime folder that exists already.
  MainWindowTest::SetUp();
  ASSERT_TRUE(WaitFor([&] { return Splitter()->IsSplit(); }));
  EXPECT_TRUE(MenuChecked());
  EXPECT_NEAR(Splitter()->GetClientSize().x - Splitter()->GetSashPosition(), width, 4);
}

TEST_F(PaneTest, WithoutAnEngineThePaneSaysSoInOneLineAndTheEditorWorks) {
  // Must be set before F12, since the engine is asked for after the pane shows.
  PreviewPane::SetEngineMaker([](wxWindow*) { return nullptr; });
  Open("<p>x</p>\n");
  editor().SetFocus();
  RunCommand("SidePreview");
  PreviewPane* pane = Side().Pane();
  ASSERT_TRUE(pane);
  EXPECT_TRUE(WaitFor([&] { return pane->Said() == PreviewPane::kNoEngine; }));
  EXPECT_EQ(pane->View(), nullptr);
  EXPECT_TRUE(Splitter()->IsSplit());
  bool said = false;
  for (wxWindow* child : pane->GetChildren())
    if (auto* label = dynamic_cast<wxStaticText*>(child))
      said = label->GetLabel().utf8_string() == PreviewPane::kNoEngine;
  EXPECT_TRUE(said);
  ASSERT_TRUE(FocusForKeys(control()));
  RealText("ok");
  // The keys went to the start of the text, so the editor works although the pane has nothing to
  // show.
  EXPECT_EQ(editor().LineText(1), "ok<p>x</p>");
  RunCommand("SidePreview");
  EXPECT_FALSE(Splitter()->IsSplit());
}

TEST_F(PaneTest, F12ShowsThePaneAtOnceAndTheEngineIsMadeAfter) {
  Open("<html><body><p id=\"x\">раз</p></body></html>\n");
  RunCommand("SidePreview");
  PreviewPane* pane = Side().Pane();
  ASSERT_TRUE(pane);
  EXPECT_TRUE(Splitter()->IsSplit());
  // No events have run since the command, so this is the state F12 itself leaves: the pane is
  // there, with a line of text and no engine.
  EXPECT_EQ(pane->Said(), PreviewPane::kStarting);
  EXPECT_EQ(pane->View(), nullptr) << "the engine was made inside F12";
  pane->OnLoaded([this] { ++loads_; });
  ASSERT_TRUE(WaitFor([&] { return loads_ > 0; }, kEngineStartMs)) << pane->Said();
  ASSERT_TRUE(pane->View());
  // After the load the line gives way to the page: the text is emptied and the view is on screen.
  EXPECT_TRUE(WaitFor([&] { return pane->Said().empty() && pane->View()->IsShownOnScreen(); }));
  EXPECT_EQ(Js(pane->View(), "document.getElementById('x').textContent"), "раз");
}

// The live processes this one started, and theirs, whose name starts with `name`.
std::vector<pid_t> Descendants(const std::string& name) {
  // All processes are gathered before any chain is followed, because a child may be listed before
  // its parent.
  std::map<pid_t, std::pair<pid_t, std::string>> parent_and_name;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;  // not a process, or gone meanwhile
    // A name may itself hold spaces and brackets, so it ends at the last ")" and not at the first.
    const std::size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    const pid_t pid = std::stoi(line.substr(0, open));
    const char state = line[close + 2];
    // In "812 (WebKitWebProces) S 640 ..." the state is two past the bracket and the parent's
    // number four past it, giving 812, S and 640.
    const pid_t parent = std::stoi(line.substr(close + 4));  // past ") S "
    // A killed process stays listed as a zombie until its parent collects it. Its name is blanked
    // so that it is not found, but it stays in the map.
    parent_and_name[pid] = {parent, state == 'Z' ? "" : line.substr(open + 1, close - open - 1)};
  }
  std::vector<pid_t> found;
  for (const auto& [pid, what] : parent_and_name) {
    if (what.second.rfind(name, 0) != 0) continue;
    // Climbs from parent to parent until this process is met. Process 1, or a parent that is not
    // in the map, ends the climb without a find.
    for (pid_t up = what.first; up > 1; up = parent_and_name.count(up) ? parent_and_name[up].first : 0)
      if (up == ::getpid()) {
        found.push_back(pid);
        break;
      }
  }
  return found;
}

TEST_F(PaneTest, AKilledEngineProcessIsStartedAgainAndThePageComesBack) {
  const std::string bytes = "<html><body>\n<p id=\"x\">раз</p>\n</body></html>\n";
  Open(bytes);
  wxWebView* view = ShowPane();
  ASSERT_TRUE(view);
  const int loads = loads_;
  // The kernel's name for the engine's page process, cut to 15 characters.
  const std::vector<pid_t> killed = Descendants("WebKitWebProces");
  // With nothing found to kill, the rest of the test would prove nothing.
  ASSERT_FALSE(killed.empty());
  for (pid_t pid : killed) ASSERT_EQ(::kill(pid, SIGKILL), 0);
  ASSERT_TRUE(WaitFor([&] { return loads_ > loads; }, kEngineStartMs)) << "the page did not come back";
  EXPECT_EQ(Js(view, "document.getElementById('x').textContent"), "раз");
  EXPECT_EQ(Side().Pane()->Said(), "");
  // The page must be served by new processes; those killed may not turn up among the live ones.
  for (pid_t pid : Descendants("WebKitWebProces")) EXPECT_EQ(std::count(killed.begin(), killed.end(), pid), 0);

  // The editor goes on, and the pane follows it.
  editor().SetSelStart(editor().Text().find("раз") + 1);
  ASSERT_TRUE(FocusForKeys(control()));
  RealText("zelto ");
  EXPECT_TRUE(WaitJs(view, "document.getElementById('x').textContent", "zelto раз"));
  EXPECT_EQ(Slurp(page_), bytes);
}

// What brings the pane back once the engine's process kept ending, and the
// text it shows then.
struct Revival {
  // Becomes the end of the test's name, where gtest takes only letters, digits and underscores.
  const char* name;
  bool change;  // a change to the page, or else F12 twice
  const char* shows;
};

// gtest finds this by the argument's type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Revival& revival, std::ostream* out) { *out << revival.name; }

class EndedPane : public PaneTest, public testing::WithParamInterface<Revival> {};

TEST_P(EndedPane, TheProcessEndingTwiceSoonIsSaidInOneLineUntilThePageChangesOrIsShownAgain) {
  const std::string bytes = "<html><body>\n<p id=\"x\">раз</p>\n</body></html>\n";
  Open(bytes);
  wxWebView* view = ShowPane();
  ASSERT_TRUE(view);
  PreviewPane* pane = Side().Pane();
  // The view's native backend under WebKitGTK is its WebKitWebView, which the call to end the
  // process needs.
  auto* web_view = WEBKIT_WEB_VIEW(view->GetNativeBackend());
  int loads = loads_;
  webkit_web_view_terminate_web_process(web_view);
  // The first end is mended quietly: the page loads again and no line of text is left.
  ASSERT_TRUE(WaitFor([&] { return loads_ > loads; }, kEngineStartMs)) << "not started again the first time";
  EXPECT_EQ(pane->Said(), "");

  webkit_web_view_terminate_web_process(web_view);
  // The second end follows right after the reload. This time the pane stops starting the process
  // and says so.
  ASSERT_TRUE(WaitFor([&] { return pane->Said() == PreviewPane::kEnded; }));
  EXPECT_FALSE(view->IsShownOnScreen());
  // Counted anew once the pane has given up, so only a load brought about by the change or by F12
  // ends the wait.
  loads = loads_;
  if (GetParam().change) {
    editor().SetSelStart(editor().Text().find("раз") + 1);
    editor().TypeText("два ");
  } else {
    // The first command hides the pane and the second shows it again, with the text unchanged.
    RunCommand("SidePreview");
    RunCommand("SidePreview");
  }
  ASSERT_TRUE(WaitFor([&] { return loads_ > loads; }, kEngineStartMs)) << pane->Said();
  EXPECT_EQ(pane->Said(), "");
  EXPECT_TRUE(view->IsShownOnScreen());
  EXPECT_EQ(Js(view, "document.getElementById('x').textContent"), GetParam().shows);
  EXPECT_EQ(Slurp(page_), bytes);
}

INSTANTIATE_TEST_SUITE_P(Revivals, EndedPane,
                         testing::Values(Revival{"Change", true, "два раз"}, Revival{"F12HiddenAndShown", false, "раз"}),
                         [](const testing::TestParamInfo<Revival>& info) { return std::string(info.param.name); });

}  // namespace
