// The table import dialog through its real widgets: choosing and reading a
// file, and what goes into the main editor (its fixture says how).
#include "table/table_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <wx/button.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

#include "platform/editor_control.h"
#include "platform/editor_setup.h"
#include "platform/line_store.h"
#include "platform/modal.h"
#include "tests/support/column.h"
#include "tests/support/gui_wait.h"
#include "tests/table/table_dialog_fixture.h"

namespace {

using namespace std::string_literals;

TEST_F(TableDialogTest, HtmAndHtmlAreImported) {
  for (const char* name : {"zelto_dialog_a.htm", "zelto_dialog_a.html"}) {
    dialog_->Memo1->Load("old", true);
    Import(WriteFile(name, kTableHtml));
    EXPECT_EQ(dialog_->Memo1->Content(), kTableMarkup) << name;
  }
  EXPECT_TRUE(boxes_.empty());
  // Choosing a file does not fill the path box.
  EXPECT_TRUE(dialog_->Edit2->GetValue().empty());
}

TEST_F(TableDialogTest, OtherExtensionsAreRefused) {
  dialog_->Memo1->Load("kept", true);
  for (const char* name :
       {"zelto_dialog.HTM", "zelto_dialog.Html", "zelto_dialog.xhtml", "zelto_dialog_noext", "zelto_dialog.htm.txt"}) {
    boxes_.clear();
    Import(WriteFile(name, kTableHtml));
    ASSERT_EQ(boxes_.size(), 1u) << name;
    EXPECT_EQ(boxes_[0].kind, MsgDlgType::Custom);
    EXPECT_EQ(boxes_[0].text, "не правильный тип файла");
    EXPECT_EQ(dialog_->Memo1->Content(), "kept") << name;
  }
}

TEST_F(TableDialogTest, CancelledFileDialogChangesNothing) {
  dialog_->Memo1->Load("kept", true);
  Import(std::nullopt);
  EXPECT_EQ(file_dialogs_, 1);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(dialog_->Memo1->Content(), "kept");
}

TEST_F(TableDialogTest, UnreadableFileReportsAndKeepsTheMemo) {
  dialog_->Memo1->Load("kept", true);
  const std::string missing = folder_.Path("no_such_file.htm");
  Import(missing);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].kind, MsgDlgType::Error);
  EXPECT_EQ(boxes_[0].text, "Unable to open file \"" + missing + "\"");
  EXPECT_EQ(dialog_->Memo1->Content(), "kept");
}

TEST_F(TableDialogTest, WhatIsNotARegularFileIsRefusedAtOnce) {
  dialog_->Memo1->Load("kept", true);
  // A named pipe without a writer blocked the dialog for good. Should the
  // import block again, a writer comes after a few seconds: the test then
  // fails instead of hanging.
  const std::string fifo = folder_.Path("pipe.htm");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::atomic<bool> over{false};
  std::thread rescue([&] {
    for (int i = 0; i < 500 && !over; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (over) return;
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  Import(fifo);
  over = true;
  rescue.join();
  // A link with the right name to a device that never ends.
  const std::string zero = folder_.Path("zero.html");
  ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
  Import(zero);

  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].kind, MsgDlgType::Error);
  EXPECT_EQ(boxes_[0].text, "Unable to open file \"" + fifo + "\"");
  EXPECT_EQ(boxes_[1].text, "Unable to open file \"" + zero + "\"");
  EXPECT_EQ(dialog_->Memo1->Content(), "kept");
}

TEST_F(TableDialogTest, RunningOutOfMemoryIsAMessage) {
  // A file that can be read, but then leaves no room for its tables: with the
  // address space limited to what is in use now and 100 MiB more, 64 MiB
  // (a sparse file) are read and the first copy of them fails.
  const std::string path = WriteFile("zelto_dialog_huge.htm", "");
  std::filesystem::resize_file(path, 64u << 20);
  dialog_->Memo1->Load("kept", true);
  rlimit old;
  ASSERT_EQ(::getrlimit(RLIMIT_AS, &old), 0);
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  ASSERT_GT(pages, 0);
  rlimit tight = old;
  tight.rlim_cur = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (100u << 20);
  ASSERT_EQ(::setrlimit(RLIMIT_AS, &tight), 0);
  try {
    Import(path);
  } catch (...) {
    ADD_FAILURE() << "the import let an exception out";
  }
  ::setrlimit(RLIMIT_AS, &old);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].kind, MsgDlgType::Error);
  EXPECT_EQ(boxes_[0].text, "Not enough memory to open file \"" + path + "\"");
  EXPECT_EQ(dialog_->Memo1->Content(), "kept");
}

TEST_F(TableDialogTest, ImportTwiceReplacesAndNoTableEmpties) {
  Import(WriteFile("zelto_dialog_1.htm", "<table>one</table>"));
  EXPECT_EQ(dialog_->Memo1->Content(), "<table>one</table>");
  Import(WriteFile("zelto_dialog_2.htm", "<table>two</table>"));
  EXPECT_EQ(dialog_->Memo1->Content(), "<table>two</table>");
  Import(WriteFile("zelto_dialog_3.htm", "<p>no table</p>"));
  EXPECT_EQ(dialog_->Memo1->Content(), "");
}

TEST_F(TableDialogTest, UndeclaredLegacyBytesStayInTheMemoAndTheDocument) {
  const std::string bytes = "<table>\xCF\xF0\xE8\0</table>"s;  // nothing declared, a NUL too
  Import(WriteFile("zelto_dialog_raw.htm", bytes));
  EXPECT_EQ(dialog_->Memo1->Content(), bytes);
  dialog_->Button4Click();
  EXPECT_EQ(main_->Content(), bytes);
}

TEST_F(TableDialogTest, AHugeCellIsShownInPiecesAndInsertedWhole) {
  // Drawing or wrapping a line measures every character of it: a cell of
  // megabytes on one line froze the dialog for minutes.
  std::string cell;
  while (cell.size() < 3 * Editor::kLargestWrappedText) cell += "ячейка таблицы ";
  const std::string html = "<table><tr><td>" + cell + "</td></tr></table>";
  const std::string markup = "<table>  <tr>\r\n    <td>" + cell + "</td>\r\n  </tr>\r\n</table>";
  Import(WriteFile("zelto_dialog_huge_cell.htm", html));
  EXPECT_TRUE(dialog_->Memo1->Content() == markup);
  wxStyledTextCtrl* memo = EditorControl::Of(*dialog_->Memo1);
  int longest = 0;
  for (int line = 0; line < memo->GetLineCount(); ++line)
    longest = std::max(longest, memo->GetLineEndPosition(line) - memo->PositionFromLine(line));
  EXPECT_LE(longest, static_cast<int>(Editor::kLongestShownLine));
  EXPECT_EQ(memo->GetWrapMode(), wxSTC_WRAP_NONE);
  dialog_->Button4Click();
  EXPECT_TRUE(main_->Content() == linestore::ToLf(markup));
}

TEST_F(TableDialogTest, DeclaredWindows1251IsShownAsUtf8) {
  Import(WriteFile("zelto_dialog_1251.htm", "<meta charset=windows-1251><table>\xCF\xF0\xE8</table>"));
  EXPECT_EQ(dialog_->Memo1->Content(), "<table>\xD0\x9F\xD1\x80\xD0\xB8</table>");
}

TEST_F(TableDialogTest, InsertWithoutSelectionGoesToTheCaret) {
  main_->Load("ab", true);
  main_->SetSelStart(2);
  dialog_->Memo1->Load("X\r\nY\rZ", true);  // as typed or imported; the document gets LF
  dialog_->Button4Click();
  EXPECT_EQ(main_->Content(), "aX\nY\nZb");
  EXPECT_EQ(main_->SelStart(), 7u);  // right behind the inserted text
}

TEST_F(TableDialogTest, TypedChangesInTheMemoAreInserted) {
  main_->Load("", false);
  dialog_->Memo1->Load("<table></table>", true);
  dialog_->Memo1->SetSelStart(8);
  dialog_->Memo1->SetSelText("<tr></tr>");
  dialog_->Button4Click();
  EXPECT_EQ(main_->Content(), "<table><tr></tr></table>");
}

TEST_F(TableDialogTest, EmptyMemoDeletesTheSelectionOnly) {
  main_->Load("keep DROP keep", true);
  main_->SetSelStart(6);
  main_->SetSelEnd(10);
  dialog_->Button4Click();
  EXPECT_EQ(main_->Content(), "keep  keep");

  main_->Load("same", true);
  main_->SetSelStart(3);
  dialog_->Button4Click();
  EXPECT_EQ(main_->Content(), "same");
  EXPECT_FALSE(main_->Modified());
  EXPECT_FALSE(main_->CanUndo());
}

// Over a column the table goes in once, at its top-left corner, and the rest
// of the column goes; nothing else changes, and one Undo takes it back.
TEST_F(TableDialogTest, InsertOverAColumnGoesToItsTopLeftCorner) {
  // A column's edges are where its corners stand on the screen: the main
  // editor's fixed-width font keeps them one above the other.
  SetupHtmlEditor(*main_);
  const struct {
    Corner anchor, caret;
    std::string memo, expected;
  } cases[] = {
      {{1, 2}, {3, 4}, "<table>\r\n</table>", "a<table>\n</table>def\ngjkl\nmpqr"},
      {{3, 4}, {1, 2}, "<table></table>", "a<table></table>def\ngjkl\nmpqr"},
      {{1, 2}, {3, 4}, "", "adef\ngjkl\nmpqr"},
      {{1, 2}, {3, 2}, "<table></table>", "a<table></table>bcdef\nghijkl\nmnopqr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.memo);
    main_->Load(kColumnLines, true);
    SelectColumn(*main_, c.anchor, c.caret);
    dialog_->Memo1->Load(c.memo, !c.memo.empty());
    dialog_->Button4Click();
    EXPECT_EQ(main_->Content(), c.expected);
    main_->Undo();
    EXPECT_EQ(main_->Content(), kColumnLines);
    EXPECT_FALSE(main_->CanUndo());
  }
}

TEST_F(TableDialogTest, ModalShowingsEndAndKeepTheTexts) {
  main_->Load("doc", true);
  // "отмена" ends the modal showing; the texts typed stay for the next one.
  EXPECT_EQ(ShowModalWhile([this] {
              EXPECT_TRUE(dialog_->IsModal());
              dialog_->Edit2->ChangeValue("/some/path.htm");
              Import(WriteFile("zelto_dialog_modal.htm", kTableHtml));
              dialog_->Button5Click();
            }),
            wxID_CANCEL);
  EXPECT_FALSE(dialog_->IsShown());

  // The close box closes too, and the dialog is still there with its texts.
  EXPECT_EQ(ShowModalWhile([this] {
              EXPECT_EQ(dialog_->Memo1->Content(), kTableMarkup);
              EXPECT_EQ(dialog_->Edit2->GetValue(), "/some/path.htm");
              dialog_->Close();
            }),
            wxID_CANCEL);
  EXPECT_EQ(dialog_->Memo1->Content(), kTableMarkup);

  // "вставить" puts the markup in and ends the showing.
  EXPECT_EQ(ShowModalWhile([this] {
              wxCommandEvent click(wxEVT_BUTTON, dialog_->Button4->GetId());
              dialog_->Button4->Command(click);
            }),
            wxID_OK);
  EXPECT_EQ(main_->Content(), std::string("<table>  <tr>\n    <td colspan=\"2\">A</td>\n  </tr>\n</table>doc"));
}

}  // namespace
