// Changes other programs make to the open file, in the real main window with
// real files: the window's activation and Save look at the file; questions are
// answered through the centred box's seam.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "app/disk_changes.h"
#include "app/document_commands.h"
#include "platform/centered_message.h"
#include "platform/editor.h"
#include "platform/modal.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/files.h"
#include "tests/support/gui_wait.h"

namespace {

namespace fs = std::filesystem;

class DiskChangesTest : public MainWindowTest {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/zelto-disk-XXXXXX";
    ASSERT_TRUE(::mkdtemp(dir));
    dir_ = dir;
    ::setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
    page_ = dir_ + "/page.htm";
    MainWindowTest::SetUp();
    modal::SetMessageDlgAnswerer([this](const MessageDlgRequest& r, wxDialog&) {
      asked_.push_back(r);
      return answer_;
    });
  }
  void TearDown() override {
    modal::SetMessageDlgAnswerer({});
    modal::SetFileDialogAnswerer({});
    MainWindowTest::TearDown();
    fs::remove_all(dir_);
  }

  DocumentCommands& docs() { return form->Documents(); }

  // Opens the page as zelto's Open does, with `bytes` in it.
  void OpenPage(const std::string& bytes) {
    Spit(page_, bytes);
    ASSERT_TRUE(docs().OpenFile(page_));
  }

  // Another program writes the page: another size, so that a clock too coarse
  // to tell the two writes apart cannot hide it.
  void TheyWrite(const std::string& bytes) { Spit(page_, bytes); }

  // The window becomes active, as when the user comes back to it, and what
  // that starts has run.
  void Activate() {
    wxActivateEvent e(wxEVT_ACTIVATE, true, form->GetId());
    e.SetEventObject(form.get());
    form->ProcessWindowEvent(e);
    bool through = false;
    form->CallAfter([&] { through = true; });
    ASSERT_TRUE(WaitFor([&] { return through; }));
  }

  void Type(const std::string& text) {
    editor().SetSelStart(editor().ContentView().size() + 1);
    editor().TypeText(text);
  }

  bool NoteShown() { return form->Disk().Note().IsShown(); }
  std::string Note() { return form->Disk().Note().GetLabel().utf8_string(); }

  std::string dir_;
  std::string page_;
  std::vector<MessageDlgRequest> asked_;
  int answer_ = wxID_CANCEL;
};

TEST_F(DiskChangesTest, ACleanTextIsReadAgainAsOneUndoStep) {
  OpenPage("<p>ours</p>\n");
  TheyWrite("<p>theirs</p>\n<p>and more</p>\n");
  Activate();
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(editor().Content(), "<p>theirs</p>\n<p>and more</p>");
  EXPECT_FALSE(editor().Modified());
  EXPECT_TRUE(NoteShown());
  EXPECT_EQ(Note(), "файл изменён другой программой и загружен заново");
  // One Undo shows the old text again, which the file no longer holds.
  RunCommand("MenuItem18");
  EXPECT_EQ(editor().Content(), "<p>ours</p>");
  EXPECT_TRUE(editor().Modified());
  RunCommand("MenuItem19");
  EXPECT_EQ(editor().Content(), "<p>theirs</p>\n<p>and more</p>");
  EXPECT_FALSE(editor().Modified());
  // Read again, the file is zelto's own state: the next look finds nothing.
  Activate();
  EXPECT_TRUE(asked_.empty());
}

TEST_F(DiskChangesTest, AReadAgainTakesTheFilesEncodingAndLineEnds) {
  OpenPage("<p>ours</p>\n");
  TheyWrite("<p>\xcf\xf0\xe8\xe2\xe5\xf2</p>\r\n");  // "Привет" in windows-1251, CR LF
  Activate();
  EXPECT_EQ(editor().Content(), "<p>Привет</p>");
  EXPECT_EQ(docs().Encoding(), encoding::Encoding::Windows1251);
  EXPECT_TRUE(docs().File().Crlf());
  // Undo brings the earlier encoding back with the earlier text.
  RunCommand("MenuItem18");
  EXPECT_EQ(editor().Content(), "<p>ours</p>");
  EXPECT_EQ(docs().Encoding(), encoding::Encoding::Utf8);
  EXPECT_FALSE(docs().File().Crlf());
}

TEST_F(DiskChangesTest, AFileWrittenWithTheSameTextChangesNothing) {
  OpenPage("<p>ours</p>\n");
  fs::last_write_time(page_, fs::last_write_time(page_) + std::chrono::seconds(5));
  Activate();
  EXPECT_TRUE(asked_.empty());
  EXPECT_FALSE(NoteShown());
  EXPECT_FALSE(editor().CanUndo());
}

TEST_F(DiskChangesTest, AFileOnlyTouchedAsksNothingAboutUnsavedEdits) {
  OpenPage("<p>ours</p>\n");
  Type(" edited");
  fs::last_write_time(page_, fs::last_write_time(page_) + std::chrono::seconds(5));
  Activate();
  RunCommand("MenuItem9");
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(Slurp(page_), "<p>ours</p> edited\n");
}

TEST_F(DiskChangesTest, EditsAreReplacedOnlyWhenTheUserSaysYes) {
  OpenPage("<p>ours</p>\n");
  Type(" edited");
  TheyWrite("<p>theirs</p>\n");
  answer_ = wxID_YES;
  Activate();
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].kind, MsgDlgType::Confirmation);
  EXPECT_EQ(asked_[0].buttons, mbYes | mbNo);
  EXPECT_NE(asked_[0].text.find(page_), std::string::npos);
  EXPECT_NE(asked_[0].text.find("изменён другой программой"), std::string::npos);
  EXPECT_EQ(editor().Content(), "<p>theirs</p>");
  EXPECT_FALSE(editor().Modified());
  // The edits are one Undo away.
  RunCommand("MenuItem18");
  EXPECT_EQ(editor().Content(), "<p>ours</p> edited");
}

TEST_F(DiskChangesTest, EditsKeptAreSavedWithoutAnotherQuestion) {
  OpenPage("<p>ours</p>\n");
  Type(" edited");
  TheyWrite("<p>theirs</p>\n");
  answer_ = wxID_NO;
  Activate();
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(editor().Content(), "<p>ours</p> edited");
  EXPECT_TRUE(editor().Modified());
  // Neither the next look nor the Save ask about that change again.
  Activate();
  RunCommand("MenuItem9");
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_EQ(Slurp(page_), "<p>ours</p> edited\n");
  // A further change is asked about again.
  TheyWrite("<p>theirs, once more</p>\n");
  Activate();
  EXPECT_EQ(asked_.size(), 2u);
}

struct SaveCase {
  const char* name;
  bool edited;
  int answer;
  const char* file_after;
};

TEST_F(DiskChangesTest, ASaveOverAChangedFileAsksFirst) {
  const SaveCase cases[] = {
      {"clean_yes", false, wxID_YES, "<p>ours</p>\n"},
      {"clean_no", false, wxID_NO, "<p>theirs</p>\n"},
      {"edited_yes", true, wxID_YES, "<p>ours</p> edited\n"},
      {"edited_no", true, wxID_NO, "<p>theirs</p>\n"},
      {"edited_closed", true, wxID_CANCEL, "<p>theirs</p>\n"},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    asked_.clear();
    RunCommand("MenuItem8");
    OpenPage("<p>ours</p>\n");
    if (c.edited) Type(" edited");
    TheyWrite("<p>theirs</p>\n");
    answer_ = c.answer;
    RunCommand("MenuItem9");  // no activation in between
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].text, "Файл \"" + page_ + "\" изменён другой программой.\nСохранить текст поверх?");
    EXPECT_EQ(Slurp(page_), c.file_after);
  }
}

TEST_F(DiskChangesTest, ASaveDeclinedOverAChangeIsNotAskedAboutAgainOnComingBack) {
  OpenPage("<p>ours</p>\n");
  Type(" edited");
  TheyWrite("<p>theirs</p>\n");
  answer_ = wxID_NO;
  RunCommand("MenuItem9");
  ASSERT_EQ(asked_.size(), 1u);
  // The box closing gives the window back its activation.
  Activate();
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_EQ(editor().Content(), "<p>ours</p> edited");
  // Save asks again.
  RunCommand("MenuItem9");
  EXPECT_EQ(asked_.size(), 2u);
  EXPECT_EQ(Slurp(page_), "<p>theirs</p>\n");
}

TEST_F(DiskChangesTest, ACloseThatSavesOverAChangedFileAsksToo) {
  OpenPage("<p>ours</p>\n");
  Type(" edited");
  TheyWrite("<p>theirs</p>\n");
  // "Сохранить файл?" Yes, then the change on disk: No keeps the window open.
  std::vector<int> answers = {wxID_YES, wxID_NO};
  modal::SetMessageDlgAnswerer([&](const MessageDlgRequest& r, wxDialog&) {
    asked_.push_back(r);
    const int a = answers.front();
    answers.erase(answers.begin());
    return a;
  });
  EXPECT_FALSE(docs().MayClose());
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[0].text, "Сохранить файл?");
  EXPECT_EQ(Slurp(page_), "<p>theirs</p>\n");
}

TEST_F(DiskChangesTest, AFileGoneIsReportedOnceAndItsTextKeptAsUnsaved) {
  for (const char* how : {"deleted", "moved"}) {
    SCOPED_TRACE(how);
    asked_.clear();
    RunCommand("MenuItem8");
    OpenPage("<p>ours</p>\n");
    ASSERT_FALSE(editor().Modified());
    if (std::string(how) == "deleted") fs::remove(page_);
    else fs::rename(page_, dir_ + "/elsewhere.htm");
    answer_ = wxID_OK;
    Activate();
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].kind, MsgDlgType::Warning);
    EXPECT_EQ(asked_[0].buttons, mbOK);
    EXPECT_EQ(asked_[0].text, "Файл \"" + page_ + "\" удалён или перемещён.\nТекст остался в редакторе: сохраните его.");
    EXPECT_EQ(editor().Content(), "<p>ours</p>");
    EXPECT_TRUE(editor().Modified());
    Activate();
    Activate();
    EXPECT_EQ(asked_.size(), 1u);
    // The close question protects the text; Cancel keeps the window.
    answer_ = wxID_CANCEL;
    EXPECT_FALSE(docs().MayClose());
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_[1].text, "Сохранить файл?");
    // Save writes the file anew, without a question.
    RunCommand("MenuItem9");
    EXPECT_EQ(asked_.size(), 2u);
    EXPECT_EQ(Slurp(page_), "<p>ours</p>\n");
    fs::remove(dir_ + "/elsewhere.htm");
  }
}

TEST_F(DiskChangesTest, ZeltosOwnWritesNeverCount) {
  OpenPage("<p>ours</p>\n");
  Type(" one");
  RunCommand("MenuItem9");
  Activate();
  Type(" two");
  RunCommand("MenuItem9");
  RunCommand("MenuItem9");
  Activate();
  // Save as to another name, and back over the first one.
  const std::string other = dir_ + "/other.htm";
  modal::SetFileDialogAnswerer([&](wxFileDialog&) -> std::optional<std::string> { return other; });
  RunCommand("MenuItem10");
  Activate();
  modal::SetFileDialogAnswerer([&](wxFileDialog&) -> std::optional<std::string> { return page_; });
  Type(" three");
  RunCommand("MenuItem10");
  Activate();
  // Undo back to the other name: that file is as zelto left it too.
  RunCommand("MenuItem18");
  Activate();
  EXPECT_TRUE(asked_.empty());
  EXPECT_FALSE(NoteShown());
  EXPECT_EQ(Slurp(page_), "<p>ours</p> one two three\n");
  EXPECT_EQ(Slurp(other), "<p>ours</p> one two\n");
}

TEST_F(DiskChangesTest, AReadOnlyTextIsReadAgainToo) {
  // A line too long to be shown whole makes the text read-only
  // (Editor::ShowAsMemo): it has no edits to take back, and is loaded.
  const std::string ours(Editor::kLongestShownLine + 10, 'o');
  const std::string theirs(Editor::kLongestShownLine + 20, 't');
  OpenPage(ours + "\n");
  TheyWrite(theirs + "\n");
  Activate();
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(editor().Content(), theirs);
  EXPECT_FALSE(editor().Modified());
}

TEST_F(DiskChangesTest, AnUnnamedTextIsLeftAlone) {
  Type("draft");
  Activate();
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(editor().Content(), "draft");
}

// The real activation: another window takes the focus while the file
// changes, and the main window gets it back.
TEST_F(DiskChangesTest, ComingBackToTheWindowReadsTheChangedFile) {
  OpenPage("<p>ours</p>\n");
  auto* other = new wxFrame(nullptr, wxID_ANY, "other program");
  other->Show();
  other->Raise();
  ASSERT_TRUE(WaitFor([&] { return other->IsActive() && !form->IsActive(); }));
  TheyWrite("<p>theirs</p>\n");
  form->Raise();
  EXPECT_TRUE(WaitFor([&] { return editor().Content() == "<p>theirs</p>"; }));
  other->Destroy();
  EXPECT_TRUE(asked_.empty());
}

}  // namespace
