#pragma once
// The table import dialog through its real widgets: a plain frame with an
// editor stands in for the main window; the file dialog and the message boxes
// answer through the modal seam, and the files it reads are in a folder of
// the test's own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/stc/stc.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "platform/editor.h"
#include "platform/modal.h"
#include "table/table_dialog.h"
#include "tests/support/files.h"
#include "tests/support/gui_wait.h"

// A message box the dialog showed.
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
    main_.reset();
    frame_->Destroy();  // takes the dialog with it
    PumpEvents(20);
  }

  // A file of the test's own folder.
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = folder_.Path(name);
    Spit(path, bytes);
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
  TempFolder folder_{"table-dialog"};
};

// A page with one table, and the markup the dialog makes of it.
const char kTableHtml[] = "<html><body><p>x</p><TABLE border=1><TR><TD COLSPAN=2>A</TD></TR></TABLE></body></html>";
const char kTableMarkup[] = "<table>  <tr>\r\n    <td colspan=\"2\">A</td>\r\n  </tr>\r\n</table>";
