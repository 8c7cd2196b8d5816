#pragma once
// A message box of our own, placed centred over the active window: stock
// message boxes cannot be moved.
#include <functional>
#include <string>

class wxDialog;

// The kind decides the title and the icon.
enum class MsgDlgType { Warning, Error, Information, Confirmation };

// The buttons shown, as a set: mbYes | mbNo | mbCancel.
enum MsgDlgButton : unsigned { mbYes = 1u << 0, mbNo = 1u << 1, mbOK = 1u << 2, mbCancel = 1u << 3 };

struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Where a box of the given size goes, centred over `over`: left =
// over.width div 2 + over.left - width div 2, and the same for top, with div
// halving and dropping the remainder.
ScreenRect CenteredOver(const ScreenRect& over, int width, int height);

// Shows the box modally over the active window (over the main window when no
// window is active) and returns the button pressed: wxID_YES, wxID_NO, wxID_OK
// or wxID_CANCEL. Escape and the box's own close button give wxID_CANCEL.
// zelto has no help files, so the help context leads nowhere.
int CenteredMessageDlg(const std::string& text, MsgDlgType kind, unsigned buttons, int help_context);

// For tests: an answerer sees the request and the box, built and placed but
// not shown, and gives the answer in place of the user.
struct MessageDlgRequest {
  std::string text;
  MsgDlgType kind;
  unsigned buttons;
  int help_context;
  ScreenRect over;    // the window the box is centred over
  ScreenRect placed;  // where the box was put
};
using MessageDlgAnswerer = std::function<int(const MessageDlgRequest& request, wxDialog& box)>;
void SetMessageDlgAnswerer(MessageDlgAnswerer answerer);  // an empty function removes it
