// New, Open, Save, Save as, Clear and the close question, on a real editor,
// with the dialogs answered through their seams.
#include "app/document_commands.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <vector>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "platform/centered_message.h"
#include "platform/modal.h"
#include "tests/app/document_fixture.h"
#include "tests/support/case_name.h"

namespace {

// Drives DocumentCommands on the fixture's real editor, with scripted answers in place of a user
// at the file dialogs and message boxes. A test queues its answers in file_answers_ and answers_,
// runs commands, then checks the editor text, the current name, the bytes on disk and what the
// answerers recorded. SetUp installs the answerers, which take one queued answer per dialog and
// fail the test when none is left. TearDown fails it when answers remain, so a dialog too many and
// a dialog too few both show. The undo tests walk tables of steps in which each step starts from
// the state the previous one left.
class DocumentCommandsTest : public DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    // Both dialogs are children of frame_, and wxWidgets destroys children with their parent, so
    // the raw pointers here are not deleted.
    open_dialog_ = new wxFileDialog(frame_, "open", "", "", "*", wxFD_OPEN);
    save_dialog_ = new wxFileDialog(frame_, "save", "", "", "*", wxFD_SAVE);
    ConfigureFileDialogs(*open_dialog_, *save_dialog_);
    commands_ = std::make_unique<DocumentCommands>(
        frame_, ed(), [this]() -> wxFileDialog& { return *open_dialog_; },
        [this]() -> wxFileDialog& { return *save_dialog_; });
    // Dialogs are told apart by address: the one at save_dialog_ is logged as "save", any other as
    // "open".
    modal::SetFileDialogAnswerer([this](wxFileDialog& dialog) -> std::optional<std::string> {
      dialogs_.push_back(&dialog == save_dialog_ ? "save" : "open");
      // ADD_FAILURE records the failure without leaving the lambda, so the next line still has to
      // return something. It returns Cancel, which lets the command under test finish.
      if (file_answers_.empty()) ADD_FAILURE() << "a file dialog nobody expected";
      if (file_answers_.empty()) return std::nullopt;
      // The answer is copied out before pop_front, which destroys the queued element.
      std::optional<std::string> answer = file_answers_.front();
      file_answers_.pop_front();
      return answer;
    });
    modal::SetMessageDlgAnswerer([this](const MessageDlgRequest& request, wxDialog& box) {
      // An error says what failed and waits for OK; anything else is a question.
      if (request.kind == MsgDlgType::Error) {
        EXPECT_EQ(request.buttons, unsigned{mbOK});
        errors_.push_back(request.text);
        return static_cast<int>(wxID_OK);
      }
      questions_.push_back(request);
      // The box is passed in for this call only, so its position and size are copied now for the
      // test to compare afterwards.
      box_position_ = box.GetPosition();
      box_size_ = box.GetSize();
      if (answers_.empty()) ADD_FAILURE() << "a question nobody expected";
      if (answers_.empty()) return static_cast<int>(wxID_CANCEL);
      const int answer = answers_.front();
      answers_.pop_front();
      return answer;
    });
  }
  void TearDown() override {
    // Both answerers capture this, so they are removed before the test object goes away.
    modal::SetFileDialogAnswerer({});
    modal::SetMessageDlgAnswerer({});
    EXPECT_TRUE(file_answers_.empty()) << "a file dialog that did not come";
    EXPECT_TRUE(answers_.empty()) << "a question that was not asked";
    // The commands were built on frame_ and ed(), which come from the base fixture, so they go
    // before the base tears down.
    commands_.reset();
    DocumentFixture::TearDown();
  }

  // Appends to the last line. Editor positions count from 1, so size() + 1 is just past the last
  // byte, and 1 in an empty document. After opening "old\r\n", Type("x") makes a save write
  // "oldx\r\n".
  void Type(const std::string& text) {
    ed().SetSelStart(ed().Content().size() + 1);
    ed().SetSelText(text);
  }

  wxFileDialog* open_dialog_ = nullptr;
  wxFileDialog* save_dialog_ = nullptr;
  std::unique_ptr<DocumentCommands> commands_;
  std::deque<std::optional<std::string>> file_answers_;  // path to deliver, or nothing for Cancel
  std::deque<int> answers_;                              // answers to the close question
  std::vector<std::string> dialogs_;                     // which file dialogs ran
  std::vector<std::string> errors_;
  std::vector<MessageDlgRequest> questions_;
  wxPoint box_position_;
  wxSize box_size_;
};

// Closing

TEST_F(DocumentCommandsTest, NoChangeNoQuestion) {
  EXPECT_TRUE(commands_->MayClose());
  Spit(Path("a.htm"), "text\n");
  ASSERT_TRUE(commands_->OpenFile(Path("a.htm")));
  EXPECT_TRUE(commands_->MayClose());
  EXPECT_TRUE(questions_.empty());
}

TEST_F(DocumentCommandsTest, TheQuestionAndWhereItGoes) {
  Type("x");
  answers_ = {wxID_CANCEL};
  commands_->MayClose();
  ASSERT_EQ(questions_.size(), 1u);
  const MessageDlgRequest& q = questions_[0];
  EXPECT_EQ(q.text, "Сохранить файл?");
  EXPECT_EQ(q.kind, MsgDlgType::Confirmation);
  EXPECT_EQ(q.buttons, mbYes | mbNo | mbCancel);
  EXPECT_EQ(q.help_context, 0);
  // The expected corner is computed from the rectangle the request names and the size the box
  // really had. It is compared both with the placement in the request and with where the box
  // actually stood.
  const ScreenRect expected = CenteredOver(q.over, box_size_.x, box_size_.y);
  EXPECT_EQ(q.placed.left, expected.left);
  EXPECT_EQ(q.placed.top, expected.top);
  EXPECT_EQ(box_position_, wxPoint(expected.left, expected.top));
}

TEST_F(DocumentCommandsTest, CancelKeepsTheWindowAndTheText) {
  Type("x");
  answers_ = {wxID_CANCEL};
  EXPECT_FALSE(commands_->MayClose());
  EXPECT_EQ(Shown(), "x");
  EXPECT_TRUE(ed().Modified());
  // The document has no name, yet Cancel ends the matter before any save dialog is shown.
  EXPECT_TRUE(dialogs_.empty());
}

TEST_F(DocumentCommandsTest, NoClosesAndWritesNothing) {
  Spit(Path("a.htm"), "old\n");
  ASSERT_TRUE(commands_->OpenFile(Path("a.htm")));
  Type("x");
  answers_ = {wxID_NO};
  EXPECT_TRUE(commands_->MayClose());
  EXPECT_EQ(Slurp(Path("a.htm")), "old\n");
  EXPECT_TRUE(dialogs_.empty());
}

TEST_F(DocumentCommandsTest, YesWithANameWritesWithoutADialog) {
  Spit(Path("a.htm"), "old\r\n");
  ASSERT_TRUE(commands_->OpenFile(Path("a.htm")));
  Type("x");
  answers_ = {wxID_YES};
  EXPECT_TRUE(commands_->MayClose());
  EXPECT_EQ(Slurp(Path("a.htm")), "oldx\r\n");
  // The name came from OpenFile, so Yes saves straight to it, keeping the file's CRLF line end.
  EXPECT_TRUE(dialogs_.empty());
}

TEST_F(DocumentCommandsTest, YesWithoutANameAsksForOneAndWrites) {
  Type("x");
  answers_ = {wxID_YES};
  // The answer has no extension, so the file written and the name kept are both page.htm.
  file_answers_ = {Path("page")};
  EXPECT_TRUE(commands_->MayClose());
  EXPECT_EQ(dialogs_, std::vector<std::string>{"save"});
  EXPECT_EQ(Slurp(Path("page.htm")), "x\n");
  EXPECT_EQ(commands_->CurrentFileName(), Path("page.htm"));
}

TEST_F(DocumentCommandsTest, YesThenACancelledSaveDialogKeepsTheWindow) {
  Type("x");
  answers_ = {wxID_YES};
  file_answers_ = {std::nullopt};
  EXPECT_FALSE(commands_->MayClose());
  EXPECT_EQ(Shown(), "x");
  EXPECT_TRUE(ed().Modified());
  EXPECT_TRUE(std::filesystem::is_empty(dir_));  // nothing written
}

TEST_F(DocumentCommandsTest, YesThenAFailedSaveKeepsTheWindow) {
  Type("x");
  answers_ = {wxID_YES};
  // The directory "missing" does not exist, so the file cannot be created.
  file_answers_ = {Path("missing/page.htm")};
  EXPECT_FALSE(commands_->MayClose());
  EXPECT_EQ(errors_, std::vector<std::string>{"Unable to create file \"" + Path("missing/page.htm") + "\""});
  // The name is taken over only after a successful write. Otherwise the next Save would go to the
  // failed path without asking.
  EXPECT_EQ(commands_->CurrentFileName(), "");
  EXPECT_EQ(Shown(), "x");
}

TEST_F(DocumentCommandsTest, SaveLeavesTheModifiedFlagSoClosingAsksAgain) {
  Type("x");
  file_answers_ = {Path("a.htm")};
  commands_->Save();
  EXPECT_EQ(Slurp(Path("a.htm")), "x\n");
  // Save writes the file but does not reset the flag, so the later MayClose asks again. Its Yes
  // needs no file answer, because the first save gave the document its name.
  EXPECT_TRUE(ed().Modified());
  Type("y");
  answers_ = {wxID_YES};
  EXPECT_TRUE(commands_->MayClose());
  EXPECT_EQ(Slurp(Path("a.htm")), "xy\n");
}

// The file name

TEST_F(DocumentCommandsTest, TheFileNameThroughEveryCommand) {
  Spit(Path("opened.htm"), "opened\n");
  struct Step {
    const char* what;
    std::function<void()> run;
    std::string name_after;
  };
  // The order of the steps matters: each expected name depends on the commands before it. Steps
  // that queue no file answer, such as "save with a name", also prove that no file dialog comes
  // up, since an unexpected one fails the test.
  const std::vector<Step> steps = {
      {"program start", [] {}, ""},
      {"save, dialog cancelled",
       [&] {
         file_answers_ = {std::nullopt};
         commands_->Save();
       },
       ""},
      {"save without a name",
       [&] {
         file_answers_ = {Path("first")};
         commands_->Save();
       },
       Path("first.htm")},
      {"save with a name", [&] { commands_->Save(); }, Path("first.htm")},
      {"save as, dialog cancelled",
       [&] {
         file_answers_ = {std::nullopt};
         commands_->SaveAs();
       },
       Path("first.htm")},
      {"save as",
       [&] {
         file_answers_ = {Path("second.txt")};
         commands_->SaveAs();
       },
       Path("second.txt")},
      {"save as, failed write",
       [&] {
         // The directory "no" does not exist, so the write fails and the name from the previous
         // step must stay.
         file_answers_ = {Path("no/such")};
         commands_->SaveAs();
       },
       Path("second.txt")},
      {"clear", [&] { commands_->Clear(); }, Path("second.txt")},
      {"open, dialog cancelled",
       [&] {
         file_answers_ = {std::nullopt};
         commands_->Open();
       },
       Path("second.txt")},
      {"open, failed read",
       [&] {
         file_answers_ = {Path("missing")};
         commands_->Open();
       },
       Path("second.txt")},
      {"open",
       [&] {
         file_answers_ = {Path("opened.htm")};
         commands_->Open();
       },
       Path("opened.htm")},
      {"new", [&] { commands_->New(); }, ""},
  };
  for (const Step& step : steps) {
    step.run();
    EXPECT_EQ(commands_->CurrentFileName(), step.name_after) << step.what;
  }
  // The errors pile up over the whole table, and cancelled dialogs must add none.
  EXPECT_EQ(errors_.size(), 2u);  // the failed write and the failed read
}

TEST_F(DocumentCommandsTest, SaveAsAlwaysAsksAndLaterSavesGoToTheNewName) {
  // Two answers serve three commands: the first Save asks because there is no name, SaveAs asks
  // although there is one, and the last Save goes to b.htm. So a.htm stays at "1" while b.htm ends
  // as "12".
  file_answers_ = {Path("a"), Path("b.htm")};
  Type("1");
  commands_->Save();
  commands_->SaveAs();
  Type("2");
  commands_->Save();
  EXPECT_EQ(dialogs_, (std::vector<std::string>{"save", "save"}));
  EXPECT_EQ(Slurp(Path("a.htm")), "1\n");
  EXPECT_EQ(Slurp(Path("b.htm")), "12\n");
}

TEST_F(DocumentCommandsTest, ExistingFilesAreOverwrittenWithoutAQuestion) {
  Spit(Path("a.htm"), "old");
  ::chmod(Path("a.htm").c_str(), 0600);
  file_answers_ = {Path("a.htm")};
  Type("new");
  commands_->SaveAs();
  EXPECT_EQ(Slurp(Path("a.htm")), "new\n");
  EXPECT_TRUE(questions_.empty());
  struct stat st;
  ASSERT_EQ(::stat(Path("a.htm").c_str(), &st), 0);
  // Overwriting must keep the permissions the file had. The mask leaves out the file type bits
  // that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Undo

TEST_F(DocumentCommandsTest, UndoAfterNewBringsTheTextBackButNotTheName) {
  Spit(Path("a.htm"), "text\n");
  ASSERT_TRUE(commands_->OpenFile(Path("a.htm")));
  commands_->New();
  EXPECT_EQ(Shown(), "");
  // New leaves a document with no lines at all, which differs from one holding a single empty
  // line.
  EXPECT_FALSE(ed().HasLines());
  ed().Undo();
  EXPECT_EQ(Shown(), "text");
  EXPECT_EQ(commands_->CurrentFileName(), "");
  // Undo returns to the text exactly as it was opened, so the flag is off again, though the name
  // stays empty.
  EXPECT_FALSE(ed().Modified());
}

TEST_F(DocumentCommandsTest, NewOverAnEmptyDocumentIsNoChange) {
  commands_->New();
  EXPECT_FALSE(ed().Modified());
  // New on an empty document must not leave an undo step that would do nothing visible.
  EXPECT_FALSE(ed().CanUndo());
  EXPECT_TRUE(commands_->MayClose());
}

TEST_F(DocumentCommandsTest, ClearIsUndoableAndKeepsTheName) {
  Spit(Path("a.htm"), "text\n");
  ASSERT_TRUE(commands_->OpenFile(Path("a.htm")));
  commands_->Clear();
  EXPECT_TRUE(ed().Modified());
  commands_->Save();  // the emptied document goes into the current file
  // Clearing leaves no lines, so the saved file has zero bytes and not a lone line end.
  EXPECT_EQ(Slurp(Path("a.htm")), "");
  // The save in between must not discard the undo step of Clear.
  ed().Undo();
  EXPECT_EQ(Shown(), "text");
  EXPECT_EQ(commands_->CurrentFileName(), Path("a.htm"));
}

TEST_F(DocumentCommandsTest, OpenOverUnsavedChangesCanBeUndoneAndAsksNothing) {
  Type("mine");
  Spit(Path("a.htm"), "theirs\n");
  file_answers_ = {Path("a.htm")};
  commands_->Open();
  EXPECT_EQ(Shown(), "theirs");
  EXPECT_FALSE(ed().Modified());
  // The flag now speaks for the opened text. The unsaved "mine" is reachable only through Undo.
  EXPECT_TRUE(commands_->MayClose());  // no question right after Open
  ed().Undo();
  EXPECT_EQ(Shown(), "mine");
  EXPECT_TRUE(questions_.empty());
}

// Undoing an Open brings back the name and the line ends that went with the
// earlier text; redoing it brings back the opened file's.

TEST_F(DocumentCommandsTest, SaveAfterUndoingAnOpenLeavesTheOpenedFileAlone) {
  Spit(Path("b.htm"), "theirs\n");
  Type("draft");
  file_answers_ = {Path("b.htm")};
  commands_->Open();
  ed().Undo();
  EXPECT_EQ(Shown(), "draft");
  EXPECT_EQ(commands_->CurrentFileName(), "");
  EXPECT_TRUE(ed().Modified());
  // The draft never had a name: Yes to the close question asks for one, and so does Save.
  answers_ = {wxID_YES};
  file_answers_ = {std::nullopt};
  // Yes leads to the save dialog, and cancelling that keeps the window open.
  EXPECT_FALSE(commands_->MayClose());
  file_answers_ = {Path("draft")};
  commands_->Save();
  EXPECT_EQ(dialogs_, (std::vector<std::string>{"open", "save", "save"}));
  EXPECT_EQ(Slurp(Path("draft.htm")), "draft\n");
  EXPECT_EQ(Slurp(Path("b.htm")), "theirs\n");
}

struct OpenOverCase {
  const char* name;
  std::string earlier;           // the file open before, "" for a typed draft
  std::string opened;            // b.htm
  std::string saved_after_undo;  // the earlier text with "+" typed, saved after Undo
  std::string saved_after_redo;  // b.htm with "+" typed, saved after Redo
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw strings.
void PrintTo(const OpenOverCase& c, std::ostream* os) { *os << c.name; }

class OpenOverUnsavedText : public DocumentCommandsTest, public testing::WithParamInterface<OpenOverCase> {};

TEST_P(OpenOverUnsavedText, UndoAndRedoBringBackTheNameAndLineEndsOfTheirText) {
  const OpenOverCase& c = GetParam();
  const std::string earlier_name = c.earlier.empty() ? "" : Path("a.htm");
  if (!c.earlier.empty()) {
    Spit(Path("a.htm"), c.earlier);
    ASSERT_TRUE(commands_->OpenFile(Path("a.htm")));
  }
  Type("+");
  Spit(Path("b.htm"), c.opened);
  ASSERT_TRUE(commands_->OpenFile(Path("b.htm")));

  ed().Undo();
  EXPECT_EQ(commands_->CurrentFileName(), earlier_name);
  // Only the draft has no name after Undo, so only there does Save ask for one.
  if (c.earlier.empty()) file_answers_ = {Path("draft.htm")};
  commands_->Save();
  EXPECT_EQ(Slurp(c.earlier.empty() ? Path("draft.htm") : earlier_name), c.saved_after_undo);
  // The save after Undo must go to the earlier document and leave b.htm untouched.
  EXPECT_EQ(Slurp(Path("b.htm")), c.opened);

  // Redo must still work although a save came between it and the Undo.
  ed().Redo();
  EXPECT_EQ(commands_->CurrentFileName(), Path("b.htm"));
  EXPECT_FALSE(ed().Modified());
  Type("+");
  commands_->Save();
  EXPECT_EQ(Slurp(Path("b.htm")), c.saved_after_redo);
}

// The draft was typed before any file was read, so it saves with LF even though the file opened
// over it has CRLF.
INSTANTIATE_TEST_SUITE_P(LineEnds, OpenOverUnsavedText,
                         testing::Values(OpenOverCase{"draft_then_crlf", "", "b\r\nb\r\n", "+\n", "b\r\nb+\r\n"},
                                         OpenOverCase{"lf_then_crlf", "a\n", "b\r\nb\r\n", "a+\n", "b\r\nb+\r\n"},
                                         OpenOverCase{"crlf_then_lf", "a\r\n", "b\nb\n", "a+\r\n", "b\nb+\n"}),
                         CaseName());

TEST_F(DocumentCommandsTest, OpensInARowAreUndoneAndRedoneOneByOne) {
  Spit(Path("b.htm"), "b\n");
  Spit(Path("c.htm"), "c\n");
  Type("0");
  ASSERT_TRUE(commands_->OpenFile(Path("b.htm")));
  Type("1");
  ASSERT_TRUE(commands_->OpenFile(Path("c.htm")));
  const auto undo = [&] { ed().Undo(); };
  const auto redo = [&] { ed().Redo(); };
  struct Step {
    const char* what;
    std::function<void()> run;
    std::string text, name;
    bool modified;
  };
  // Text, name and flag are checked together after each step. The flag is off only in the rows
  // showing "c", the text as c.htm was opened. Undoing the typing shows b.htm's own "b" again, yet
  // still counts as modified.
  const std::vector<Step> steps = {
      {"undo the second open", undo, "b1", Path("b.htm"), true},
      {"undo the typing", undo, "b", Path("b.htm"), true},
      {"undo the first open", undo, "0", "", true},
      {"undo the draft", undo, "", "", true},
      {"redo the draft", redo, "0", "", true},
      {"redo the first open", redo, "b", Path("b.htm"), true},
      {"redo the typing", redo, "b1", Path("b.htm"), true},
      {"redo the second open", redo, "c", Path("c.htm"), false},
      {"new", [&] { commands_->New(); }, "", "", true},
      {"undo new: the text comes back, not the name", undo, "c", "", false},
      {"undo the second open after new", undo, "b1", Path("b.htm"), true},
      {"redo the second open", redo, "c", Path("c.htm"), false},
      {"redo new: no name again", redo, "", "", true},
  };
  for (const Step& step : steps) {
    step.run();
    EXPECT_EQ(Shown(), step.text) << step.what;
    EXPECT_EQ(commands_->CurrentFileName(), step.name) << step.what;
    EXPECT_EQ(ed().Modified(), step.modified) << step.what;
  }
}

TEST_F(DocumentCommandsTest, TypingAfterUndoingAnOpenDropsItsRedo) {
  Spit(Path("b.htm"), "theirs\n");
  Type("draft");
  ASSERT_TRUE(commands_->OpenFile(Path("b.htm")));
  ed().Undo();
  Type("!");
  // A new edit drops the undone Open, so the Redo below must change neither the text nor the name.
  EXPECT_FALSE(ed().CanRedo());
  ed().Redo();
  EXPECT_EQ(Shown(), "draft!");
  EXPECT_EQ(commands_->CurrentFileName(), "");
  file_answers_ = {Path("draft.htm")};
  commands_->Save();
  EXPECT_EQ(Slurp(Path("draft.htm")), "draft!\n");
  EXPECT_EQ(Slurp(Path("b.htm")), "theirs\n");
}

// Errors

TEST_F(DocumentCommandsTest, AFileThatCannotBeReadIsReported) {
  Type("mine");
  // A path that does not exist and a directory must both give the same message and leave the
  // document alone.
  for (const std::string& path : {Path("missing"), dir_}) {
    // Cleared on each pass, so the comparison below sees just this path's error.
    errors_.clear();
    file_answers_ = {path};
    commands_->Open();
    EXPECT_EQ(errors_, std::vector<std::string>{"Unable to open file \"" + path + "\""});
    EXPECT_EQ(Shown(), "mine");
    EXPECT_TRUE(ed().Modified());
    EXPECT_EQ(commands_->CurrentFileName(), "");
  }
}

TEST_F(DocumentCommandsTest, AFileThatCannotBeWrittenIsReported) {
  Spit(Path("a.htm"), "old\n");
  ASSERT_TRUE(commands_->OpenFile(Path("a.htm")));
  Type("x");
  // Nothing can be created under /proc, not even by root.
  file_answers_ = {"/proc/page.htm"};
  commands_->SaveAs();
  EXPECT_EQ(errors_, std::vector<std::string>{"Unable to create file \"/proc/page.htm\""});
  // The failed SaveAs keeps the earlier name, and a.htm keeps its old bytes without the typed "x".
  EXPECT_EQ(commands_->CurrentFileName(), Path("a.htm"));
  EXPECT_EQ(Slurp(Path("a.htm")), "old\n");
}

// The dialogs

TEST_F(DocumentCommandsTest, TheFileDialogsAreSetUp) {
  // Both dialogs were created with the filter "*", so the two filters here come from
  // ConfigureFileDialogs. Index 0 selects the .htm one.
  EXPECT_EQ(save_dialog_->GetWildcard(), ".htm|*.htm|.txt|*.txt");
  EXPECT_EQ(save_dialog_->GetFilterIndex(), 0);
  // With this flag wxWidgets would ask before replacing a file, but saving overwrites without a
  // question.
  EXPECT_FALSE(save_dialog_->HasFlag(wxFD_OVERWRITE_PROMPT));
  EXPECT_EQ(open_dialog_->GetWildcard(), "*");
  EXPECT_EQ(open_dialog_->GetDirectory(), wxGetCwd());
}

// Only the part after the last slash is examined, and a dot anywhere in it counts as an extension,
// also at its start or end. So "/a.b/page" gains ".htm", while "page." and ".profile" stay as they
// are. A path ending in a slash has no file name and is returned unchanged.
TEST(WithDefaultExtension, AppendsHtmToANameWithoutOne) {
  const std::pair<std::string, std::string> cases[] = {
      {"page", "page.htm"},
      {"/tmp/page", "/tmp/page.htm"},
      {"/a.b/page", "/a.b/page.htm"},
      {"page.txt", "page.txt"},
      {"page.HTML", "page.HTML"},
      {"page.", "page."},
      {"/home/u/.profile", "/home/u/.profile"},
      {"archive.tar.gz", "archive.tar.gz"},
      {"/tmp/dir/", "/tmp/dir/"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(WithDefaultExtension(in), out) << in;
}

}  // namespace
