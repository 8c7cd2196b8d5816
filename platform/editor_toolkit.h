#pragma once
// Work-arounds that reach into the toolkit where its public calls offer no
// way: each confined to one function here, with a test
// (tests/platform/editor_toolkit_test.cpp) that fails when the toolkit stops
// behaving as the work-around expects.
#include <functional>

class wxWindow;

namespace editortoolkit {

// Runs `run` with the window's client size kept at hand. The editor control
// asks for its window's size at every change it makes, to know what to redraw;
// wxGTK works the size out from the theme each time unless it has it at hand,
// which it stops having once a scroll bar comes or goes, until the window is
// resized: for a run of 200,000 changes that is a third of the time. While no
// event is handled the size cannot change, so it is kept at hand meanwhile; a
// scroll bar that comes or goes drops it again, as wx does itself. Afterwards
// wx's own record is put back as it was: the size it last told the window is
// how it knows of a resize.
//
// wx offers no public call for this (the size is only kept after GTK lays the
// window out, and only a subclass could answer GetClientSize itself, which a
// control made by a form is not): it writes three members that wxGTK declares
// public only for its own callbacks. Elsewhere than on GTK it just runs `run`.
void WithSteadySize(wxWindow* window, const std::function<void()>& run);

}  // namespace editortoolkit
