#pragma once
// zelto's one message box, placed centred over the active window (stock
// message boxes cannot be moved): questions, errors and plain messages alike.
#include <string>

#include "platform/modal.h"  // the box's kinds, buttons and places, and its answerer for tests

// Where a box of the given size goes, centred over `over`: left =
// over.width div 2 + over.left - width div 2, and the same for top, with div
// halving and dropping the remainder.
ScreenRect CenteredOver(const ScreenRect& over, int width, int height);

// Shows the box modally over the active window (over the main window when no
// window is active) and returns the button pressed: wxID_YES, wxID_NO, wxID_OK
// or wxID_CANCEL. Escape and the box's own close button give wxID_CANCEL.
// zelto has no help files, so the help context leads nowhere. A test answers
// it through modal::SetMessageDlgAnswerer.
int CenteredMessageDlg(const std::string& text, MsgDlgType kind, unsigned buttons, int help_context);
