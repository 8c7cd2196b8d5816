#pragma once
// Modal boxes and file dialogs, with a seam for tests: a test installs an
// answerer, which then sees what would have been shown and gives the answer,
// so that no modal loop blocks it. Without an answerer the real thing shows.
// Tests answer every modal box and dialog of zelto here, and nowhere else:
// one answerer for the message box, one for the file dialogs.
#include <functional>
#include <optional>
#include <string>

class wxFileDialog;
class wxDialog;

// zelto's one message box is the centred box (platform/centered_message.h);
// its kinds, buttons and places live here beside its answerer, so that every
// modal thing a test answers is answered through this one header.

// The kind decides the title and the icon. Custom is the plain message box:
// the program's name for its title.
enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

// The buttons shown, as a set: mbYes | mbNo | mbCancel.
enum MsgDlgButton : unsigned { mbYes = 1u << 0, mbNo = 1u << 1, mbOK = 1u << 2, mbCancel = 1u << 3 };

struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// What its answerer sees: the request, and where the box went.
struct MessageDlgRequest {
  std::string text;
  MsgDlgType kind;
  unsigned buttons;
  int help_context;
  ScreenRect over;    // the window the box is centred over
  ScreenRect placed;  // where the box was put
};

namespace modal {

// Runs a file dialog; the chosen path, or nothing when the user cancelled.
std::optional<std::string> RunFileDialog(wxFileDialog& dialog);

// Answerers for tests. A file-dialog answerer gets the dialog, so that it can
// look at its settings, and returns the path to deliver or nothing to cancel.
using FileDialogAnswerer = std::function<std::optional<std::string>(wxFileDialog& dialog)>;
void SetFileDialogAnswerer(FileDialogAnswerer answerer);  // an empty function removes it
// The centred box's answerer sees the request and the box, built and placed
// but not shown, and returns the button pressed in place of the user.
using MessageDlgAnswerer = std::function<int(const MessageDlgRequest& request, wxDialog& box)>;
void SetMessageDlgAnswerer(MessageDlgAnswerer answerer);

// For the centred box itself: the installed answerer's answer, or nothing
// when there is none and the box is to be shown.
std::optional<int> AnswerMessageDlg(const MessageDlgRequest& request, wxDialog& box);

}  // namespace modal
