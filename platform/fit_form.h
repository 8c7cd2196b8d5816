#pragma once
// Fitting a form to the GTK 3 font. The forms give sizes made for a smaller
// font; every window calls these after loading, and where the form's sizes
// suffice nothing changes.
class wxStaticText;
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

}  // namespace fitform
