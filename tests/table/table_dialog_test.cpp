// The table import dialog through its real widgets: a plain frame with an
// editor stands in for the main window; the file dialog and the message boxes
// answer through the modal seam.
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
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "platform/editor_control.h"
#include "platform/editor_setup.h"
#include "platform/line_store.h"
#include "platform/modal.h"
#include "tests/support/column.h"
#include "tests/support/gui_wait.h"

namespace {

using namespace std::string_literals;

struct Box {
  MsgDlgType kind;
  std::string text;
};

class TableDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "main window", wxDefaultPosition, wxSize(800, 600));
    main_ = std::make_unique<Editor>(new wxStyledTextCtrl(frame_, wxID_ANY));
    open_dialog_ = new wxFileDialog(frame_, "Open", "", "", "*", wxFD_OPEN);
    frame_->Show();
    dialog_ = new TfTable(frame_, *main_, *open_dialog_);
    modal::SetMessageDlgAnswerer([this](const MessageDlgRequest& request, wxDialog&) {
      boxes_.push_back({request.kind, request.text});
      return static_cast<int>(wxID_OK);
    });
    modal::SetFileDialogAnswerer([this](wxFileDialog&) {
      ++file_dialogs_;
      return chosen_;
    });
  }

  void TearDown() override {
    modal::SetMessageDlgAnswerer({});
    modal::SetFileDialogAnswerer({});
    for (const std::string& f : files_) std::remove(f.c_str());
    main_.reset();
    frame_->Destroy();  // takes the dialog with it
    PumpEvents(20);
  }

  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    files_.push_back(path);
    return path;
  }

  // Chooses `path` in the file dialog and presses "...".
  void Import(const std::optional<std::string>& path) {
    chosen_ = path;
    dialog_->Button3Click();
  }

  // Shows the dialog modally; `during` runs inside the modal loop and must
  // close it. A timer ends a loop that it failed to close, so no test hangs.
  int ShowModalWhile(std::function<void()> during) {
    bool closed_by_timer = false;
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      closed_by_timer = true;
      if (dialog_->IsModal()) dialog_->EndModal(wxID_ABORT);
    });
    guard.StartOnce(30000);
    dialog_->CallAfter([during] { during(); });
    const int result = dialog_->ShowModal();
    guard.Stop();
    EXPECT_FALSE(closed_by_timer) << "the dialog did not close";
    return result;
  }

  // Gives `window` the focus and sends a real key press to it through the
  // X server, as a user's would come.
  static void PressKey(wxWindow* window, int key, int modifiers = wxMOD_NONE) {
    // The toolkit's focus comes before the X server's: a key sent before the
    // dialog is mapped and active goes to whatever window had it.
    ASSERT_TRUE(FocusForKeys(window)) << window->GetName();
    wxUIActionSimulator().Char(key, modifiers);
  }

  wxFrame* frame_ = nullptr;
  std::unique_ptr<Editor> main_;
  wxFileDialog* open_dialog_ = nullptr;
  TfTable* dialog_ = nullptr;
  std::vector<Box> boxes_;
  std::optional<std::string> chosen_;
  int file_dialogs_ = 0;
  std::vector<std::string> files_;
};

const char kTableHtml[] = "<html><body><p>x</p><TABLE border=1><TR><TD COLSPAN=2>A</TD></TR></TABLE></body></html>";
const char kTableMarkup[] = "<table>  <tr>\r\n    <td colspan=\"2\">A</td>\r\n  </tr>\r\n</table>";

TEST_F(TableDialogTest, LaidOutAsTheForm) {
  EXPECT_EQ(dialog_->GetTitle(), wxString::FromUTF8("Создание таблицы"));
  EXPECT_EQ(dialog_->GetClientSize(), wxSize(552, 502));
  EXPECT_FALSE(dialog_->HasFlag(wxRESIZE_BORDER));
  EXPECT_FALSE(dialog_->HasFlag(wxMINIMIZE_BOX));
  EXPECT_FALSE(dialog_->HasFlag(wxMAXIMIZE_BOX));
  EXPECT_TRUE(dialog_->HasFlag(wxCLOSE_BOX));
  ASSERT_EQ(dialog_->PageControl1->GetPageCount(), 1u);
  EXPECT_EQ(dialog_->PageControl1->GetPageText(0), wxString::FromUTF8("Вставить из html файла"));
  EXPECT_EQ(dialog_->PageControl1->GetSize(), dialog_->GetClientSize());

  EXPECT_EQ(dialog_->Label7->GetLabel(), wxString::FromUTF8("Путь:"));
  EXPECT_EQ(dialog_->Button3->GetLabel(), "...");
  EXPECT_EQ(dialog_->Button4->GetLabel(), wxString::FromUTF8("вставить"));
  EXPECT_EQ(dialog_->Button5->GetLabel(), wxString::FromUTF8("отмена"));
  // Wrapping to the label's width turns spaces into line breaks; the text and
  // its own line break stay.
  wxString instruction = dialog_->Label1->GetLabel();
  EXPECT_NE(instruction.Find(wxString::FromUTF8("html;\n2)")), wxNOT_FOUND);
  instruction.Replace("\n", " ");
  EXPECT_EQ(instruction,
            wxString::FromUTF8("1) Сохраняете таблицу из Microsoft Word или Writer Open Office в формате html; "
                               "2) Открываете в html editor воспользовавшись этой формой."));
  EXPECT_TRUE(dialog_->Edit2->GetValue().empty());
  EXPECT_EQ(dialog_->Memo1->Content(), "");

  const struct {
    wxWindow* window;
    wxRect rect;
  } places[] = {
      {dialog_->Label7, {20, 10, 39, 18}},    {dialog_->Edit2, {4, 26, 496, 27}},
      {dialog_->Button3, {500, 24, 32, 25}},  {EditorControl::Of(*dialog_->Memo1), {4, 58, 528, 312}},
      {dialog_->Label1, {4, 378, 512, 60}},   {dialog_->Button4, {181, 440, 75, 25}},
      {dialog_->Button5, {261, 440, 75, 25}},
  };
  for (const auto& p : places) {
    EXPECT_EQ(p.window->GetParent(), dialog_->TabSheet2) << p.window->GetName();
    EXPECT_EQ(p.window->GetRect(), p.rect) << p.window->GetName();
  }
}

TEST_F(TableDialogTest, TabOrder) {
  std::vector<wxWindow*> focusable;
  for (wxWindow* child : dialog_->TabSheet2->GetChildren())
    if (child->AcceptsFocus()) focusable.push_back(child);
  const std::vector<wxWindow*> expected = {dialog_->Edit2, dialog_->Button3, dialog_->Button4,
                                           EditorControl::Of(*dialog_->Memo1), dialog_->Button5};
  EXPECT_EQ(focusable, expected);
}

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
  const std::string missing = testing::TempDir() + "zelto_no_such_file.htm";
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
  const std::string fifo = testing::TempDir() + "zelto_dialog_pipe.htm";
  std::remove(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  files_.push_back(fifo);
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
  const std::string zero = testing::TempDir() + "zelto_dialog_zero.html";
  std::remove(zero.c_str());
  ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
  files_.push_back(zero);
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

TEST_F(TableDialogTest, InsertReplacesTheSelectionAsOneUndoStep) {
  main_->Load("before SELECTED after", true);
  main_->SetSelStart(8);
  main_->SetSelEnd(16);
  ASSERT_EQ(main_->SelText(), "SELECTED");
  Import(WriteFile("zelto_dialog_ins.htm", kTableHtml));
  dialog_->Button4Click();
  EXPECT_EQ(main_->Content(), "before <table>  <tr>\n    <td colspan=\"2\">A</td>\n  </tr>\n</table> after");
  EXPECT_EQ(main_->SelText(), "");
  EXPECT_FALSE(dialog_->IsShown());
  main_->Undo();
  EXPECT_EQ(main_->Content(), "before SELECTED after");
  EXPECT_FALSE(main_->CanUndo());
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

TEST_F(TableDialogTest, CancelChangesNothing) {
  main_->Load("doc", true);
  dialog_->Memo1->Load("<table></table>", true);
  dialog_->Button5Click();
  EXPECT_EQ(main_->Content(), "doc");
  EXPECT_FALSE(dialog_->IsShown());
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

TEST_F(TableDialogTest, EscapeClosesTheDialogWhereverTheFocusIs) {
  dialog_->Memo1->Load("<table></table>", true);
  for (wxWindow* focus :
       {static_cast<wxWindow*>(EditorControl::Of(*dialog_->Memo1)), static_cast<wxWindow*>(dialog_->Edit2)}) {
    EXPECT_EQ(ShowModalWhile([&] { PressKey(focus, WXK_ESCAPE); }), wxID_CANCEL) << focus->GetName();
    EXPECT_FALSE(dialog_->IsShown());
  }
  EXPECT_EQ(dialog_->Memo1->Content(), "<table></table>");
}

TEST_F(TableDialogTest, TabMovesTheFocusOnFromTheMemo) {
  // The memo is a text box, not a code editor: Tab and Shift+Tab move on and
  // back as in the other boxes. Ctrl+Tab and Ctrl+Shift+Tab did so already.
  const struct {
    int modifiers;
    wxWindow* next;
  } cases[] = {
      {wxMOD_NONE, dialog_->Button5},
      {wxMOD_SHIFT, dialog_->Button4},
      {wxMOD_CONTROL, dialog_->Button5},
      {wxMOD_CONTROL | wxMOD_SHIFT, dialog_->Button4},
  };
  dialog_->Memo1->Load("abc", true);
  ShowModalWhile([&] {
    for (const auto& c : cases) {
      PressKey(EditorControl::Of(*dialog_->Memo1), WXK_TAB, c.modifiers);
      EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == c.next; }))
          << c.modifiers << ": the focus is on "
          << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : "nothing");
    }
    dialog_->Button5Click();
  });
  EXPECT_EQ(dialog_->Memo1->Content(), "abc");
}

TEST_F(TableDialogTest, ShownTheButtonsFitInThePageAndTheMemoHasAnEdge) {
  ShowModalWhile([&] {
    ASSERT_TRUE(WaitFor([&] { return EditorControl::Of(*dialog_->Memo1)->IsShownOnScreen(); }));
    PumpEvents(300);
    // The page is as tall as the theme's tab header leaves it.
    const wxRect page(dialog_->TabSheet2->GetClientSize());
    for (wxWindow* child : dialog_->TabSheet2->GetChildren())
      EXPECT_TRUE(page.Contains(child->GetRect())) << child->GetName() << " leaves the page of height " << page.height;
    for (wxWindow* button : {dialog_->Button4, dialog_->Button5})
      EXPECT_FALSE(button->GetRect().Intersects(dialog_->Label1->GetRect())) << button->GetName();

    // An empty memo shows where it is: a border takes room, and on the screen
    // the rows about its top edge are not all of the page's colour, which the
    // row a few pixels above shows.
    wxWindow* memo = EditorControl::Of(*dialog_->Memo1);
    EXPECT_LT(memo->GetClientSize().y, memo->GetSize().y);
    const wxRect on_screen = memo->GetScreenRect();
    wxScreenDC screen;
    wxBitmap shot(1, 7);
    {
      wxMemoryDC grab(shot);
      grab.Blit(0, 0, 1, 7, &screen, on_screen.x + on_screen.width / 2, on_screen.y - 4);
    }
    const wxImage pixels = shot.ConvertToImage();
    const auto colour = [&](int y) {
      return wxColour(pixels.GetRed(0, y), pixels.GetGreen(0, y), pixels.GetBlue(0, y));
    };
    bool edge = false;
    for (int y = 2; y < 7; ++y) edge = edge || colour(y) != colour(0);
    EXPECT_TRUE(edge) << "around its top the memo has the page's colour, " << colour(0).GetAsString();
    dialog_->Button5Click();
  });
}

TEST_F(TableDialogTest, PageControlHoldsTheInitialFocus) {
  wxWindow* focused = nullptr;
  ShowModalWhile([&] {
    WaitFor([&] { return wxWindow::FindFocus() == dialog_->PageControl1; });
    focused = wxWindow::FindFocus();
    dialog_->Button5Click();
  });
  EXPECT_EQ(focused, dialog_->PageControl1);
}

}  // namespace
