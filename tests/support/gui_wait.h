#pragma once
// Helpers for tests that drive real windows: events are delivered by the event
// loop, so a test lets it run until what it waits for has happened. Waits end
// on a condition; their time limits are generous, for loaded machines, and
// only a failing test reaches them.
#include <functional>
#include <wx/gdicmn.h>

class wxDialog;
class wxWindow;

// Runs pending events for about `ms` milliseconds.
void PumpEvents(int ms = 50);

// Runs events until `done` holds or `timeout_ms` passes; returns whether it held.
bool WaitFor(const std::function<bool()>& done, int timeout_ms = 10000);

// Runs events until the X server has told the toolkit that `window`'s
// top-level window is mapped. Until then a window hidden again is shown once
// more when the late news arrives (the toolkit marks a window shown when it is
// mapped), so a test that hides a window it has just shown waits first.
bool WaitUntilMapped(wxWindow* window);

// Runs events until `window`'s place and size have stayed the same for a
// while: a window manager moves and resizes a new window in several steps.
void WaitUntilPlaced(wxWindow* window);

// Makes `target` the window that real keys from the X server reach: its
// top-level window is shown, placed and active, the pointer rests over
// `target` (without a window manager the server sends keys to the window
// under the pointer) and `target` holds the focus.
bool FocusForKeys(wxWindow* target, wxPoint offset = wxPoint(5, 5));

// Real keys through the X server, as the keyboard sends them; each call
// returns once the program has handled the release of every key it sent, so
// that what the keys did can be checked at once.
void RealKey(int key, int modifiers = 0);
void RealText(const char* text);

// Shows `dialog` modally and runs `during` inside its loop; returns the modal
// result. A timer ends a showing that `during` leaves open, so that no test
// hangs: the result is then wxID_ABORT and the test fails.
int ShowModalWhile(wxDialog& dialog, const std::function<void()>& during);
