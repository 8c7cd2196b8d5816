#pragma once
// Fitting a form to the GTK 3 font. The forms give sizes made for a smaller
// font; every window calls these after loading, and where the form's sizes
// suffice nothing changes.
#include <initializer_list>
#include <wx/gdicmn.h>

class wxStaticText;
class wxString;
class wxWindow;

namespace fitform {

// The panel's buttons take the width and height their captions need: the ones
// after a grown button on its row move right, a button that a label's text
// reaches moves below it, and the panel's minimum height grows to hold them.
void MakeRoom(wxWindow* panel);

// `control` takes the width its caption needs, but ends before `limit` (an x
// in its parent).
void Widen(wxWindow* control, int limit);

// Labels take their sizes before the form's font is set on them: each grows to
// its text, so that bold text is not cut.
void GrowToText(wxStaticText* label);

// A label placed by hand takes exactly the size its text needs; returns it.
wxSize ToText(wxWindow* label);

// A form laid out by its sizer takes the size its controls need, after their
// texts have changed too.
void FitToControls(wxWindow* form);

// The controls' least width is that of the widest caption among them, so that
// what stands after them starts at one place.
void OneWidth(std::initializer_list<wxWindow*> controls);

// The control's least width grows to hold `text` (a label whose text changes,
// with room kept for the widest it is expected to show).
void RoomFor(wxWindow* control, const wxString& text);

// The control's least size: the width its caption needs, no narrower than it
// is high, and `height` high (its own height when -1).
void ToCaption(wxWindow* control, int height = -1);

}  // namespace fitform
