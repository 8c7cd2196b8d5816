// Recovery copies through the real main window: written while the text is
// unsaved, gone once saved or closed without it, and the left ones offered
// and restored as a modified page whose Undo gives back the file's own text.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include "platform/centered_message.h"
#include "app/document_commands.h"
#include "app/recovery_wiring.h"
#include "platform/editor.h"
#include "platform/modal.h"
#include "platform/process_tag.h"
#include "recovery/copy_store.h"
#include "recovery/recovery_dialog.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/child.h"
#include "tests/support/gui_wait.h"
#include "tests/support/files.h"
#include "tests/support/resident.h"

namespace fs = std::filesystem;
using encoding::Encoding;
using namespace std::chrono_literals;

namespace {

// "Привет" and "мир" in windows-1251.
const std::string kHello1251 = "\xcf\xf0\xe8\xe2\xe5\xf2";
const std::string kWorld1251 = "\xec\xe8\xf0";

std::string GoneTag() { return testchild::Run([] { return fileio::OwnProcessTag(); }).answer; }

class RecoveryWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "zelto-recovery-window-XXXXXX").string();
    ASSERT_NE(::mkdtemp(&templ[0]), nullptr);
    root_ = templ;
    folder_ = root_ + "/recovery";
    MainWindowTest::SetUp();
    // Quicker than in use, so that the tests need not wait seconds.
    form->Recovery().SetTiming(150ms, 400ms);
    form->Recovery().Start(folder_);
    modal::SetMessageDlgAnswerer([this](const MessageDlgRequest& request, wxDialog&) {
      errors_.push_back(request.text);
      return static_cast<int>(wxID_OK);
    });
  }
  void TearDown() override {
    modal::SetMessageDlgAnswerer({});
    MainWindowTest::TearDown();
    fs::remove_all(root_);
  }

  std::string Own() const { return recovery::OwnCopyPath(folder_); }
  // What the copy on disk must hold for `page`, the bytes Save writes.
  static std::string CopyOf(const recovery::Record& record, const std::string& page) {
    return recovery::Header(record, page.size()) + page;
  }
  bool CopyHolds(const std::string& bytes) {
    return WaitFor([&] { return fs::exists(Own()) && Slurp(Own()) == bytes; });
  }
  bool NoCopy() {
    return WaitFor([&] {
      form->Recovery().WaitForDisk();
      return !fs::exists(Own());
    });
  }
  std::string Leave(const std::string& tag, const recovery::Record& record, const std::string& page) {
    fs::create_directories(folder_);
    const std::string path = folder_ + "/copy-" + tag;
    Spit(path, CopyOf(record, page));
    return path;
  }
  // Offers the left copies; `answers` handle each showing of the question in
  // turn. Looked for on a timer: a call queued again and again from itself
  // would keep the modal loop from ever ending.
  void Offer(std::vector<std::function<void(TfRecovery&)>> answers) {
    std::size_t shown = 0;
    bool answering = false;  // an answer that waits lets the timer in again
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (answering || shown == answers.size()) return;
      answering = true;
      for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<TfRecovery*>(window);
        if (!dialog || !dialog->IsModal() || !dialog->IsShownOnScreen()) continue;
        answers[shown++](*dialog);
        if (dialog->IsModal()) dialog->Close();  // an answer that left it open: "later"
        break;
      }
      answering = false;
    });
    poll.Start(20);
    form->Recovery().OfferLeftCopies();
    poll.Stop();
    EXPECT_EQ(shown, answers.size()) << "the question came up fewer times";
  }
  static void Press(wxButton* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
  }
  static std::vector<std::string> Rows(TfRecovery& dialog) {
    std::vector<std::string> rows;
    for (const wxString& row : dialog.List1->GetStrings()) rows.push_back(row.utf8_string());
    return rows;
  }

  std::string root_, folder_;
  std::vector<std::string> errors_;
};

TEST_F(RecoveryWindowTest, AnUnnamedPageIsCopiedOnceTypingStops) {
  editor().TypeText("<p>one</p>");
  ASSERT_TRUE(CopyHolds(CopyOf({"", Encoding::Utf8, false}, "<p>one</p>\n")));
  EXPECT_EQ(fs::status(Own()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(folder_).permissions(), fs::perms::owner_all);
  // Undone to nothing: nothing to keep.
  editor().Undo();
  EXPECT_TRUE(NoCopy());
}

TEST_F(RecoveryWindowTest, ANamedPageIsCopiedInItsEncodingAndLineEnds) {
  const std::string page = root_ + "/page.htm";
  Spit(page, kHello1251 + "\r\n");
  ASSERT_TRUE(form->Documents().OpenFile(page));
  form->Recovery().WaitForDisk();
  EXPECT_FALSE(fs::exists(Own())) << "a page just read has nothing unsaved";
  editor().SetSelStart(13);  // after "Привет", 12 bytes
  editor().TypeText(", мир");
  ASSERT_TRUE(CopyHolds(CopyOf({page, Encoding::Windows1251, true}, kHello1251 + ", " + kWorld1251 + "\r\n")));
  EXPECT_EQ(Slurp(page), kHello1251 + "\r\n");
}

TEST_F(RecoveryWindowTest, TypingThatGoesOnIsCopiedAllTheSame) {
  // A key every 50 ms never leaves the quiet time; the longest wait still ends.
  const auto start = std::chrono::steady_clock::now();
  bool copied = false;
  while (!copied && std::chrono::steady_clock::now() - start < 10s) {
    editor().TypeText("x");
    PumpEvents(50);
    copied = fs::exists(Own());
  }
  EXPECT_TRUE(copied);
}

TEST_F(RecoveryWindowTest, ACompletedSaveTakesTheCopyAway) {
  const std::string page = root_ + "/saved.htm";
  Spit(page, "old\n");
  ASSERT_TRUE(form->Documents().OpenFile(page));
  editor().TypeText("new ");
  ASSERT_TRUE(CopyHolds(CopyOf({page, Encoding::Utf8, false}, "new old\n")));
  RunCommand("MenuItem9");
  EXPECT_EQ(Slurp(page), "new old\n");
  EXPECT_TRUE(editor().Modified()) << "Save keeps the modified flag";
  EXPECT_TRUE(NoCopy());
  // Typed on: a copy again.
  editor().TypeText("more ");
  EXPECT_TRUE(CopyHolds(CopyOf({page, Encoding::Utf8, false}, "new more old\n")));
}

TEST_F(RecoveryWindowTest, ABigPageIsNotHeldAgainOnceItsCopyIsWritten) {
  constexpr std::size_t kSize = 16u << 20;
  const std::string page = root_ + "/big.htm";
  std::string text;
  {
    std::string chunk;
    // Numbers: no word for the spelling check to load a dictionary for meanwhile.
    while (chunk.size() < 65536) chunk += "<p>" + std::string(90, '7') + "</p>\n";
    std::ofstream out(page, std::ios::binary);
    while (text.size() < kSize) text += chunk;
    out << text;
  }
  ASSERT_TRUE(form->Documents().OpenFile(page));
  editor().TypeText("x");
  const std::size_t typed = resident::Now();
  // Waited for by its size: reading it here would take memory too.
  const recovery::Record record{page, Encoding::Utf8, false};
  const std::size_t size = recovery::Header(record, text.size() + 1).size() + text.size() + 1;
  ASSERT_TRUE(WaitFor([&] {
    form->Recovery().WaitForDisk();
    std::error_code error;
    return fs::file_size(Own(), error) == size;
  }));
  EXPECT_LT(resident::Now(), typed + kSize / 2);
  EXPECT_EQ(Slurp(Own()), CopyOf(record, "x" + text));
  // Typed on: the snapshot's room is made again.
  editor().TypeText("y");
  EXPECT_TRUE(CopyHolds(CopyOf({page, Encoding::Utf8, false}, "xy" + text)));
}

TEST_F(RecoveryWindowTest, TheCloseQuestionDecidesWhetherTheCopyStays) {
  editor().TypeText("unsaved");
  ASSERT_TRUE(CopyHolds(CopyOf({"", Encoding::Utf8, false}, "unsaved\n")));
  int answer = wxID_CANCEL;
  modal::SetMessageDlgAnswerer([&](const MessageDlgRequest&, wxDialog&) { return answer; });
  form->Close();
  PumpEvents();
  ASSERT_TRUE(form) << "Cancel keeps the window";
  form->Recovery().WaitForDisk();
  EXPECT_TRUE(fs::exists(Own()));
  answer = wxID_NO;
  form->Close();
  ASSERT_TRUE(WaitFor([&] { return !form; }));
  EXPECT_FALSE(fs::exists(Own())) << "the window is gone, and its copy with it";
}

TEST_F(RecoveryWindowTest, AWindowClosedWithNothingUnsavedLeavesNoCopy) {
  editor().TypeText("x");
  ASSERT_TRUE(CopyHolds(CopyOf({"", Encoding::Utf8, false}, "x\n")));
  editor().Undo();
  form->Close();
  ASSERT_TRUE(WaitFor([&] { return !form; }));
  EXPECT_FALSE(fs::exists(Own()));
}

TEST_F(RecoveryWindowTest, ALeftCopyIsRestoredAsAModifiedPageUnderItsName) {
  const std::string page = root_ + "/page.htm";
  Spit(page, kHello1251 + "\r\n");
  const std::string left =
      Leave(GoneTag(), {page, Encoding::Windows1251, true}, kHello1251 + ", " + kWorld1251 + "\r\nx\r\n");
  Offer({[&](TfRecovery& dialog) {
    EXPECT_EQ(Text(dialog.Label1->GetLabel()), "После прошлого запуска zelto остался несохранённый текст:");
    ASSERT_EQ(Rows(dialog).size(), 1u);
    EXPECT_EQ(Rows(dialog)[0].rfind(page + " — ", 0), 0u) << Rows(dialog)[0];
    EXPECT_NE(Rows(dialog)[0].find(", 16 байт"), std::string::npos) << Rows(dialog)[0];
    // Enter restores.
    ASSERT_TRUE(FocusForKeys(dialog.List1));
    wxUIActionSimulator().Char(WXK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return !dialog.IsModal(); }));
  }});
  EXPECT_EQ(editor().Text(), "Привет, мир\nx\n");
  EXPECT_TRUE(editor().Modified());
  EXPECT_EQ(form->Documents().CurrentFileName(), page);
  EXPECT_EQ(form->Documents().Encoding(), Encoding::Windows1251);
  EXPECT_TRUE(form->Documents().File().Crlf());
  EXPECT_EQ(Slurp(page), kHello1251 + "\r\n") << "nothing is written before a Save";
  // The copy is this window's now, and holds the same.
  EXPECT_FALSE(fs::exists(left));
  EXPECT_EQ(Slurp(Own()), CopyOf({page, Encoding::Windows1251, true}, kHello1251 + ", " + kWorld1251 + "\r\nx\r\n"));
  // One Undo: the file's own text, unmodified.
  editor().Undo();
  EXPECT_EQ(editor().Text(), "Привет\n");
  EXPECT_FALSE(editor().Modified());
  editor().Redo();
  RunCommand("MenuItem9");
  EXPECT_EQ(Slurp(page), kHello1251 + ", " + kWorld1251 + "\r\nx\r\n");
}

TEST_F(RecoveryWindowTest, AnUnnamedCopyWhoseFileIsGoneIsRestoredOverAnEmptyPage) {
  Leave(GoneTag(), {"", Encoding::Utf8, false}, "text\n");
  const std::string gone = root_ + "/gone.htm";
  Leave(GoneTag(), {gone, Encoding::Koi8R, false}, "\xd4\n");  // "т" in KOI8-R
  Offer({[&](TfRecovery& dialog) {
    EXPECT_EQ(Text(dialog.Label1->GetLabel()), "После прошлого запуска zelto остались несохранённые тексты:");
    ASSERT_EQ(Rows(dialog).size(), 2u);
    // Of the same second: either comes first. The unnamed one is chosen.
    const int unnamed = Rows(dialog)[0].rfind("без имени — ", 0) == 0 ? 0 : 1;
    dialog.List1->SetSelection(unnamed);
    Press(dialog.Button1);
  }});
  EXPECT_EQ(editor().Text(), "text\n");
  EXPECT_TRUE(editor().Modified());
  EXPECT_EQ(form->Documents().CurrentFileName(), "");
  editor().Undo();
  EXPECT_TRUE(editor().ContentView().empty());
  // The other stays for later.
  ASSERT_EQ(recovery::LeftCopies(folder_).size(), 1u);
  EXPECT_EQ(recovery::LeftCopies(folder_)[0].record.name, gone);
  editor().Redo();
  Offer({[&](TfRecovery& dialog) {
    ASSERT_EQ(Rows(dialog).size(), 1u);
    Press(dialog.Button1);
  }});
  EXPECT_EQ(editor().Text(), "т\n");
  EXPECT_EQ(form->Documents().CurrentFileName(), gone);
  EXPECT_EQ(form->Documents().Encoding(), Encoding::Koi8R);
  EXPECT_TRUE(editor().Modified());
  EXPECT_FALSE(fs::exists(gone));
}

TEST_F(RecoveryWindowTest, DeleteRemovesTheChosenCopyAndLaterKeepsTheRest) {
  const std::string first = Leave(GoneTag(), {"/a.htm", Encoding::Utf8, false}, "a\n");
  const std::string second = Leave(GoneTag(), {"/b.htm", Encoding::Utf8, false}, "b\n");
  Offer({[&](TfRecovery& dialog) {
    ASSERT_EQ(Rows(dialog).size(), 2u);
    const std::string kept = Rows(dialog)[1];
    Press(dialog.Button2);
    ASSERT_TRUE(dialog.IsModal()) << "one copy is left to decide on";
    EXPECT_EQ(Rows(dialog), std::vector<std::string>{kept});
    EXPECT_EQ(dialog.List1->GetSelection(), 0);
    Press(dialog.Button3);
  }});
  EXPECT_EQ(fs::exists(first) + fs::exists(second), 1);
  EXPECT_TRUE(editor().ContentView().empty()) << "nothing restored";
  EXPECT_FALSE(editor().Modified());
  // Escape answers "later" too; deleting the last one closes the question.
  Offer({[&](TfRecovery& dialog) {
    ASSERT_TRUE(FocusForKeys(dialog.List1));
    wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !dialog.IsModal(); }));
  }});
  EXPECT_EQ(recovery::LeftCopies(folder_).size(), 1u);
  Offer({[&](TfRecovery& dialog) {
    Press(dialog.Button2);
    EXPECT_FALSE(dialog.IsModal());
  }});
  EXPECT_TRUE(recovery::LeftCopies(folder_).empty());
}

TEST_F(RecoveryWindowTest, ACopyThatCannotBeReadSaysSoAndIsKept) {
  const std::string broken = Leave(GoneTag(), {"/a.htm", Encoding::Utf8, false}, "whole");
  Spit(broken, Slurp(broken).substr(0, Slurp(broken).size() - 2));
  Offer({[&](TfRecovery& dialog) { Press(dialog.Button1); },
         [&](TfRecovery& dialog) {
           // Asked again, with the copy still listed.
           EXPECT_EQ(Rows(dialog).size(), 1u);
           Press(dialog.Button3);
         }});
  EXPECT_EQ(errors_, std::vector<std::string>{"Unable to open file \"" + broken + "\""});
  EXPECT_TRUE(fs::exists(broken));
  EXPECT_TRUE(editor().ContentView().empty());
}

TEST_F(RecoveryWindowTest, CopiesOfRunningProcessesAreNotOffered) {
  // This process runs: a copy under its tag is another window's.
  const std::string own = Leave(fileio::OwnProcessTag(), {"", Encoding::Utf8, false}, "mine\n");
  Offer({});
  EXPECT_TRUE(fs::exists(own));
  EXPECT_TRUE(editor().ContentView().empty());
}

}  // namespace
