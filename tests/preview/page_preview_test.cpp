// "Просмотр в браузере" from the main window: the copy's place, its bytes and
// base, its end with the window, and the messages, with a browser that only
// records the address it is given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/document_commands.h"
#include "markup/link_dialog.h"
#include "platform/browser.h"
#include "platform/editor.h"
#include "platform/modal.h"
#include "preview/base.h"
#include "tests/app/main_window_fixture.h"
#include "tests/platform/file_fixture.h"
#include "tests/support/gui_wait.h"

namespace {

// Drives the preview command from the main window and checks the file it leaves, the address it
// passes on and the messages it shows. SetUp points the environment at a folder of the test's own
// and records addresses instead of starting a browser. Tests then put text in the editor, run the
// command and compare the copy on disk with the bytes that saving would give. Destroying the
// window must remove the copy. The flags that steer a run are members, and the one for the runtime
// folder counts only if set before SetUp.
class PreviewTest : public MainWindowTest {
 protected:
  void SetUp() override {
    runtime_ = dir_ + "/run";
    ASSERT_EQ(::mkdir(runtime_.c_str(), 0700), 0);
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_runtime_ = old;
    if (const char* old = std::getenv("TMPDIR")) old_tmpdir_ = old;
    if (with_runtime_) {
      ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
      ::setenv("TMPDIR", dir_.c_str(), 1);
    }
    // The flag is read at each launch, so a test may still change browser_starts_ after SetUp.
    browser::SetLauncher([this](const std::string& url) {
      urls_.push_back(url);
      return browser_starts_;
    });
    MainWindowTest::SetUp();
  }

  void TearDown() override {
    // The window goes first, while the recording launcher and the test's environment are still in
    // place.
    MainWindowTest::TearDown();
    browser::SetLauncher({});
    modal::SetMessageDlgAnswerer({});
    if (old_runtime_) ::setenv("XDG_RUNTIME_DIR", old_runtime_->c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
    if (old_tmpdir_) ::setenv("TMPDIR", old_tmpdir_->c_str(), 1);
    else ::unsetenv("TMPDIR");
  }

  std::string Folder() const { return runtime_ + "/zelto"; }
  // The window runs in the test's own process, so getpid() here gives the number in the copy's
  // name.
  std::string Copy() const { return Folder() + "/preview-" + std::to_string(::getpid()) + ".html"; }

  // A page saved in a folder whose name needs encoding in a URL.
  std::string SavedPage(const std::string& bytes) {
    const std::string folder = dir_ + "/мои страницы";
    std::filesystem::create_directory(folder);
    const std::string page = folder + "/page 1.htm";
    Spit(page, bytes);
    EXPECT_TRUE(form->Documents().OpenFile(page));
    return page;
  }

  // What Save would write now, in a file beside the others.
  std::string SaveBytes() {
    std::string error;
    EXPECT_TRUE(form->Documents().File().Write(dir_ + "/saved", &error)) << error;
    return Slurp(dir_ + "/saved");
  }

  TempFolder folder_{"preview"};
  // Members are initialized in the order they are declared, so folder_ has to stay above dir_.
  const std::string dir_ = folder_.Dir();
  std::string runtime_;
  std::optional<std::string> old_runtime_, old_tmpdir_;
  std::vector<std::string> urls_;
  bool browser_starts_ = true;
  bool with_runtime_ = true;  // $XDG_RUNTIME_DIR set, or only $TMPDIR
};

// Without a runtime folder the copy is in a folder the process makes for
// itself in the temp folder, and the folder goes with the window.
class PreviewWithoutRuntimeTest : public PreviewTest {
 protected:
  void SetUp() override {
    // The base SetUp reads the flag to choose the environment, so it has to be cleared before that
    // call.
    with_runtime_ = false;
    PreviewTest::SetUp();
  }
};

TEST_F(PreviewWithoutRuntimeTest, TheCopyIsInAFolderOfTheProcesssOwn) {
  editor().SetText("<p>x</p>\n");
  RunCommand("BrowserPreview");
  ASSERT_EQ(urls_.size(), 1u);
  const std::string copy = urls_[0].substr(std::string("file://").size());
  const std::string folder = copy.substr(0, copy.rfind('/'));
  // Only the start of the name can be foretold: user 1000 and process 4242 give
  // "zelto-1000-4242-", and the ending differs from folder to folder.
  const std::string pattern =
      dir_ + "/zelto-" + std::to_string(::geteuid()) + "-" + std::to_string(::getpid()) + "-";
  EXPECT_EQ(folder.substr(0, pattern.size()), pattern);
  EXPECT_EQ(copy, folder + "/preview-" + std::to_string(::getpid()) + ".html");
  EXPECT_EQ(Slurp(copy), "<p>x</p>\n");
  EXPECT_EQ(ModeOf(folder), 0700u);
  // The runtime folder exists on disk but is not in the environment, so nothing may appear in it.
  EXPECT_FALSE(std::filesystem::exists(Folder()));

  form->Destroy();
  // Destroy only schedules the deletion of a top-level window, so events must run until the
  // pointer is cleared.
  ASSERT_TRUE(WaitFor([&] { return !form; }));
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(PreviewTest, AnUnnamedPageIsShownFromAPrivateCopyWithoutBase) {
  editor().SetText("<head></head>\n<p>привет</p>\n");
  RunCommand("BrowserPreview");
  ASSERT_EQ(urls_, std::vector<std::string>{preview::FileUrl(Copy())});
  // Equal to the saved bytes to the last one: a page without a file has no folder to give as base.
  EXPECT_EQ(Slurp(Copy()), SaveBytes());
  EXPECT_EQ(ModeOf(Folder()), 0700u);
  EXPECT_EQ(StatOf(Folder()).st_uid, ::geteuid());
}

TEST_F(PreviewTest, ANamedPageGetsItsFolderAsBaseAndItsOwnFileStaysAsSaved) {
  const std::string saved = "<html><head>\r\n<link rel=stylesheet href=s.css></head>\r\n<img src=a.png>\r\n";
  const std::string page = SavedPage(saved);
  const auto saved_time = std::filesystem::last_write_time(page);
  editor().SetSelStart(editor().Content().size() + 1);
  editor().SetSelText("\n<p>не сохранено</p>");
  RunCommand("BrowserPreview");

  const std::string bytes = SaveBytes();  // CR LF, as the file was read
  // Makes sure the cut at byte 12 below falls right after "<html><head>", which is 6 + 6 bytes.
  ASSERT_EQ(bytes.find("<html><head>\r\n"), 0u);
  // The folder's name is encoded byte by byte from UTF-8, with the space as %20. The slash at the
  // end matters: without it a browser would resolve a.png beside the folder, not in it.
  const std::string base = "<base href=\"file://" + preview::PercentEncodePath(dir_) +
                           "/%D0%BC%D0%BE%D0%B8%20%D1%81%D1%82%D1%80%D0%B0%D0%BD%D0%B8%D1%86%D1%8B/\">";
  EXPECT_EQ(Slurp(Copy()), "<html><head>" + base + bytes.substr(12));
  EXPECT_EQ(Slurp(page), saved);
  // The time would also betray a rewrite with the same bytes.
  EXPECT_EQ(std::filesystem::last_write_time(page), saved_time);
  // A preview is not a save, so the unsaved change must still be marked as such.
  EXPECT_TRUE(editor().Modified());
}

// The copy holds the bytes Save would write, so a page in windows-1251 is
// shown in windows-1251, as its own charset says.
TEST_F(PreviewTest, APageInACodePageIsShownInItsOwnBytes) {
  const std::string saved = "<head><meta charset=windows-1251></head>\n<p>\xEF\xF0\xE8\xE2\xE5\xF2</p>\n";  // "привет"
  SavedPage(saved);
  ASSERT_EQ(editor().Text(), "<head><meta charset=windows-1251></head>\n<p>привет</p>\n");
  editor().SetSelStart(editor().Content().size() + 1);
  editor().SetSelText("\n<p>мир</p>");
  RunCommand("BrowserPreview");
  const std::string base = "<base href=\"file://" + preview::PercentEncodePath(dir_) +
                           "/%D0%BC%D0%BE%D0%B8%20%D1%81%D1%82%D1%80%D0%B0%D0%BD%D0%B8%D1%86%D1%8B/\">";
  // Each letter of "мир" is one byte here, against two in UTF-8. The added text begins with a line
  // break and the file ends with one, yet just one break stands between the paragraphs.
  EXPECT_EQ(SaveBytes(), saved + "<p>\xEC\xE8\xF0</p>\n");
  // The base goes in after the 6 bytes of "<head>", ahead of the charset. It is plain ASCII, so it
  // reads the same in windows-1251.
  EXPECT_EQ(Slurp(Copy()), "<head>" + base + SaveBytes().substr(6));
}

TEST_F(PreviewTest, EachPreviewReplacesTheCopyAndTheWindowTakesItAlong) {
  editor().SetText("one\n");
  RunCommand("BrowserPreview");
  editor().SetText("two\n");
  RunCommand("BrowserPreview");
  ASSERT_EQ(urls_.size(), 2u);
  EXPECT_EQ(urls_[0], urls_[1]);
  EXPECT_EQ(Slurp(Copy()), "two\n");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Folder())) names.push_back(entry.path().string());
  // The whole folder is listed, so a temporary file left over from replacing the copy would show
  // as well.
  EXPECT_EQ(names, std::vector<std::string>{Copy()});

  form->Destroy();
  ASSERT_TRUE(WaitFor([&] { return !form; }));
  EXPECT_FALSE(std::filesystem::exists(Copy()));
  EXPECT_FALSE(std::filesystem::exists(Folder()));
}

TEST_F(PreviewTest, F9ShowsThePage) {
  ASSERT_TRUE(FocusForKeys(control(), wxPoint(200, 100)));
  RealKey(WXK_F9);
  EXPECT_TRUE(WaitFor([&] { return urls_.size() == 1; }));
  // The wait above ends at the first address; this gives a second one, from a key handled twice,
  // time to arrive.
  PumpEvents(100);
  EXPECT_EQ(urls_.size(), 1u) << "shown twice";
}

TEST_F(PreviewTest, ABrowserThatDoesNotStartIsReported) {
  browser_starts_ = false;
  std::vector<std::string> said;
  modal::SetMessageDlgAnswerer([&](const MessageDlgRequest& r, wxDialog&) {
    said.push_back(r.text);
    EXPECT_EQ(r.kind, MsgDlgType::Error);
    EXPECT_EQ(r.buttons, unsigned{mbOK});
    return wxID_OK;
  });
  RunCommand("BrowserPreview");
  // The launcher was called and refused, so the address is recorded even though no browser
  // started.
  EXPECT_EQ(urls_.size(), 1u);
  EXPECT_EQ(said, std::vector<std::string>{"Не удалось запустить браузер."});
}

TEST_F(PreviewTest, ACopyThatCannotBeWrittenIsReportedAndNoBrowserStarts) {
  // A plain file under that name stops the folder from being made even for root, which file modes
  // would not.
  Spit(Folder(), "a file where the folder goes");
  std::vector<std::string> said;
  modal::SetMessageDlgAnswerer([&](const MessageDlgRequest& r, wxDialog&) {
    EXPECT_EQ(r.kind, MsgDlgType::Error);
    said.push_back(r.text);
    return static_cast<int>(wxID_OK);
  });
  RunCommand("BrowserPreview");
  EXPECT_TRUE(urls_.empty());
  // The message names the copy, although it is the folder that could not be made.
  EXPECT_EQ(said, std::vector<std::string>{"Unable to create file \"" + Copy() + "\""});
}

// Ctrl+K over a selection, an address, Enter: the link is in and the editor
// has the focus back.
TEST_F(MainWindowTest, CtrlKMakesALinkOfTheSelection) {
  editor().SetText("see here\n");
  // Positions count from 1: "see " takes 1 to 4, so "here" is 5 to 8 and the selection ends before
  // 9.
  editor().SetSelStart(5);
  editor().SetSelEnd(9);
  ASSERT_TRUE(FocusForKeys(control(), wxPoint(200, 100)));
  wxUIActionSimulator sim;
  bool shown = false;
  WhileModal([&]() -> wxDialog* { return form->fLink; },
             [&](wxDialog&) {
               shown = true;
               ASSERT_TRUE(FocusForKeys(form->fLink->Edit1));
               sim.Text("example.org");
               // Simulated keys arrive through the event queue, so Enter has to wait until the
               // whole address is in the field.
               ASSERT_TRUE(WaitFor([&] { return form->fLink->Edit1->GetValue() == "example.org"; }));
               sim.Char(WXK_RETURN);
               WaitFor([&] { return !form->fLink->IsModal(); });
             },
             [&] {
               // The key's command shows the dialog from inside this wait.
               sim.Char('k', wxMOD_CONTROL);
               // The dialog is also hidden before the key is handled, so without the flag this
               // wait could end at once.
               WaitFor([&] { return shown && !form->fLink->IsShown(); });
             });
  EXPECT_EQ(editor().Text(), "see <a href=\"https://example.org\">here</a>\n");
  EXPECT_TRUE(WaitFor([&] { return editor().HasFocus(); }));
}

}  // namespace
