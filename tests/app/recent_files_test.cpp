// File, "Недавние файлы", in the real main window with real files and a
// config folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <wx/dialog.h>
#include <wx/menu.h>

#include "app/document_commands.h"
#include "app/recent_files.h"
#include "app/settings.h"
#include "platform/centered_message.h"
#include "platform/editor.h"
#include "platform/modal.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/files.h"
#include "tests/support/gui_wait.h"

namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::string>;

// A failed stat is reported with the path and gives 0, since st starts zeroed; the caller's
// comparison then fails too.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  // The mask drops the file type bits, so a plain file with mode 0100600 compares equal to 0600.
  return st.st_mode & 07777;
}

// Each test gets a folder of its own for pages and settings. Tests open pages through Open, send
// menu commands through Choose, then compare Listed and MenuLabels with the paths Page gives.
// Message boxes are answered with OK and kept in asked_.
class RecentFilesTest : public MainWindowTest {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp puts the chosen name over the X's in place.
    char dir[] = "/tmp/zelto-recent-XXXXXX";
    ASSERT_TRUE(::mkdtemp(dir));
    dir_ = dir;
    ::setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
    MainWindowTest::SetUp();
    modal::SetMessageDlgAnswerer([this](const MessageDlgRequest& r, wxDialog&) {
      asked_.push_back(r);
      return wxID_OK;
    });
  }
  void TearDown() override {
    // The answerer holds this fixture's pointer, and one test's file dialog answerer refers to a
    // local, so neither may outlive the test.
    modal::SetMessageDlgAnswerer({});
    modal::SetFileDialogAnswerer({});
    MainWindowTest::TearDown();
    fs::remove_all(dir_);
  }

  // A page of the test's folder, made with its name as its text.
  std::string Page(const std::string& name) {
    const std::string path = dir_ + "/" + name;
    // An existing page is left as it is, so a test can call this again just for the path. After a
    // page is removed, though, another call writes it anew.
    if (!fs::exists(path)) Spit(path, name + "\n");
    return path;
  }
  void Open(const std::string& name) { ASSERT_TRUE(form->Documents().OpenFile(Page(name))); }

  Files Listed() { return form->Recent().Files(); }

  wxMenu* Menu() { return form->MainMenu1->FindItem(TForm1::CommandId("RecentMenu"))->GetSubMenu(); }
  // The menu's items as the user reads them; "-" for a separator.
  Files MenuLabels() {
    Files labels;
    // GetItemLabelText leaves out mnemonic marks and accelerators, so the labels compare as plain
    // text.
    for (const wxMenuItem* item : Menu()->GetMenuItems())
      labels.push_back(item->IsSeparator() ? "-" : Text(item->GetItemLabelText()));
    return labels;
  }

  // The handlers have run by the time this returns, so a test can check the outcome at once, with
  // no menu opened.
  void Choose(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(form.get());
    form->ProcessWindowEvent(event);
  }

  std::string dir_;
  std::vector<MessageDlgRequest> asked_;
};

TEST_F(RecentFilesTest, StartsEmptyWithTheClearItemDisabled) {
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(MenuLabels(), Files({"Очистить список"}));
  EXPECT_FALSE(Menu()->IsEnabled(RecentFiles::ClearId()));
  // Nothing is written before there is something to keep.
  EXPECT_FALSE(fs::exists(RecentFiles::ConfigFile()));
}

TEST_F(RecentFilesTest, PagesOpenedAndSavedComeFirstAndOnce) {
  Open("a.htm");
  Open("b.htm");
  Open("a.htm");
  // Spelled out rather than taken from Page, which would create the file before the save does.
  const std::string c = dir_ + "/c.htm";
  modal::SetFileDialogAnswerer([&](wxFileDialog&) -> std::optional<std::string> { return c; });
  RunCommand("MenuItem10");  // save as
  EXPECT_EQ(Listed(), Files({c, Page("a.htm"), Page("b.htm")}));
  // Saving the same page again keeps it once.
  RunCommand("MenuItem9");
  EXPECT_EQ(Listed(), Files({c, Page("a.htm"), Page("b.htm")}));
  EXPECT_EQ(MenuLabels(), Files({"1 " + c, "2 " + Page("a.htm"), "3 " + Page("b.htm"), "-", "Очистить список"}));
  EXPECT_TRUE(Menu()->IsEnabled(RecentFiles::ClearId()));
}

TEST_F(RecentFilesTest, KeepsTheLastTen) {
  Files opened;
  for (int i = 0; i < 12; ++i) {
    const std::string name = "p" + std::to_string(i) + ".htm";
    Open(name);
    opened.insert(opened.begin(), Page(name));
  }
  // Pages p0 to p11 were opened, newest first; cutting the list to ten leaves p11 down to p2, so
  // the entry with index 9 is p2.
  opened.resize(RecentFiles::kMaxFiles);
  EXPECT_EQ(Listed(), opened);
  // Every item opens its own page.
  Choose(RecentFiles::EntryId(9));
  EXPECT_EQ(form->Documents().CurrentFileName(), Page("p2.htm"));
  // The file ends with a line end after the name, which Content does not give back.
  EXPECT_EQ(editor().Content(), "p2.htm");
  EXPECT_EQ(Listed().front(), Page("p2.htm"));
}

TEST_F(RecentFilesTest, AnotherWindowReadsTheSameList) {
  Open("a.htm");
  Open("b.htm");
  // Kept where the desktop keeps settings, and private.
  EXPECT_EQ(RecentFiles::ConfigFile(), dir_ + "/config/zelto/zelto.conf");
  EXPECT_EQ(ModeOf(dir_ + "/config/zelto"), 0700u);
  EXPECT_EQ(ModeOf(RecentFiles::ConfigFile()), 0600u);
  wxWeakRef<TForm1> second = new TForm1();
  EXPECT_EQ(second->Recent().Files(), Files({Page("b.htm"), Page("a.htm")}));
  // What one window adds, the other shows after its next change.
  ASSERT_TRUE(second->Documents().OpenFile(Page("c.htm")));
  // This window last knew b, a while the file already holds c, b, a. The expected a, c, b comes
  // out only if the list is read again before the change; otherwise c would be lost.
  Open("a.htm");
  EXPECT_EQ(Listed(), Files({Page("a.htm"), Page("c.htm"), Page("b.htm")}));
  // Destroy puts off deleting a top-level window until the event loop is idle, so the weak
  // reference is waited on until it turns null.
  second->Destroy();
  WaitFor([&] { return !second; });
}

TEST_F(RecentFilesTest, AMissingFileIsDroppedWithAMessage) {
  Open("a.htm");
  Open("b.htm");
  Open("c.htm");
  fs::remove(Page("b.htm"));
  // Entries count from zero: with c, b, a listed, 1 is the removed b.
  Choose(RecentFiles::EntryId(1));
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].kind, MsgDlgType::Information);
  EXPECT_EQ(asked_[0].buttons, mbOK);
  EXPECT_EQ(asked_[0].text, "Файл \"" + dir_ + "/b.htm\" не найден и убран из списка.");
  EXPECT_EQ(Listed(), Files({Page("c.htm"), Page("a.htm")}));
  // The text and its name stay.
  EXPECT_EQ(form->Documents().CurrentFileName(), Page("c.htm"));
  EXPECT_EQ(editor().Content(), "c.htm");
}

TEST_F(RecentFilesTest, ClearingEmptiesTheListForGood) {
  Open("a.htm");
  Open("b.htm");
  Choose(RecentFiles::ClearId());
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(MenuLabels(), Files({"Очистить список"}));
  // A new window has only the stored list to go by, so an empty one shows that the clearing was
  // written.
  wxWeakRef<TForm1> second = new TForm1();
  EXPECT_TRUE(second->Recent().Files().empty());
  second->Destroy();
  WaitFor([&] { return !second; });
}

TEST_F(RecentFilesTest, ANameGivenFromTheWorkingFolderIsKeptWhole) {
  const std::string was = fs::current_path();
  Page("rel.htm");
  fs::current_path(dir_);
  // EXPECT rather than ASSERT, so that a failure still reaches the line that restores the working
  // folder, which the whole process shares.
  EXPECT_TRUE(form->Documents().OpenFile("./rel.htm"));
  fs::current_path(was);
  EXPECT_EQ(Listed(), Files({dir_ + "/rel.htm"}));
}

}  // namespace

// The toggles and sizes the additions keep share the recent files' file, and
// a setting written leaves the list alone.
TEST_F(RecentFilesTest, SettingsShareTheFileAndLeaveTheListAlone) {
  EXPECT_TRUE(settings::ReadBool("SomeToggle", true));
  EXPECT_EQ(settings::ReadLong("SomeWidth", 42), 42);
  EXPECT_FALSE(fs::exists(settings::File())) << "nothing is written that was not set";
  Open("a.htm");
  settings::WriteBool("SomeToggle", false);
  settings::WriteLong("SomeWidth", 310);
  EXPECT_EQ(settings::File(), RecentFiles::ConfigFile());
  // The defaults passed here differ from the values written, so false and 310 can only come from
  // the file.
  EXPECT_FALSE(settings::ReadBool("SomeToggle", true));
  EXPECT_EQ(settings::ReadLong("SomeWidth", 42), 310);
  EXPECT_EQ(ModeOf(settings::File()), 0600u);
  wxWeakRef<TForm1> second = new TForm1();
  EXPECT_EQ(second->Recent().Files(), Files({Page("a.htm")}));
  second->Destroy();
  WaitFor([&] { return !second; });
}
