/*
 * Drives real windows by running the event loop until a condition holds. The waits for mapping,
 * placement, focus and key releases all go through WaitFor, which polls its condition between
 * rounds of events. Keys go to whatever holds the focus, so FocusForKeys has to succeed before
 * RealKey or RealText is called.
 */
#include "tests/support/gui_wait.h"

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

void PumpEvents(int ms) {
  WaitFor([] { return false; }, ms);
}

bool WaitFor(const std::function<bool()>& done, int timeout_ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < until) {
    wxTheApp->Yield(true);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last round after the deadline, so that a slow sleep or handler doesn't fail a condition
  // that has just come true; with a timeout of 0 this is the only check.
  wxTheApp->Yield(true);
  return done();
}

bool WaitUntilMapped(wxWindow* window) {
  GtkWidget* top = wxGetTopLevelParent(window)->GetHandle();
  // The toolkit drops "withdrawn" from the window's state when the server's
  // map notice is handled, the same notice that marks the window shown.
  return WaitFor([&] {
    GdkWindow* gdk = gtk_widget_get_window(top);
    return gdk && !(gdk_window_get_state(gdk) & GDK_WINDOW_STATE_WITHDRAWN);
  });
}

// Each change of place or size restarts the 300 ms rest. A timeout isn't reported: the caller
// simply goes on after WaitFor's default limit.
void WaitUntilPlaced(wxWindow* window) {
  constexpr auto kRest = std::chrono::milliseconds(300);
  wxRect last = window->GetScreenRect();
  auto since = std::chrono::steady_clock::now();
  WaitFor([&] {
    const wxRect now = window->GetScreenRect();
    if (now != last) {
      last = now;
      since = std::chrono::steady_clock::now();
    }
    return window->IsShownOnScreen() && std::chrono::steady_clock::now() - since >= kRest;
  });
}

bool FocusForKeys(wxWindow* target, wxPoint offset) {
  wxWindow* top = wxGetTopLevelParent(target);
  if (!WaitFor([&] { return target->IsShownOnScreen(); })) return false;
  WaitUntilPlaced(top);
  top->Raise();
  target->SetFocus();
  wxUIActionSimulator sim;
  return WaitFor([&] {
    // Worked out anew on each round, since the window may still move and the pointer must follow
    // it.
    const wxPoint inside = target->GetScreenRect().GetPosition() + offset;
    if (wxGetMousePosition() != inside) sim.MouseMove(inside);
    wxWindow* active = wxGetActiveWindow();
    if (!target->HasFocus()) target->SetFocus();
    return active && wxGetTopLevelParent(active) == top && target->HasFocus();
  });
}

namespace {

bool IsModifier(int key) {
  return key == WXK_SHIFT || key == WXK_CONTROL || key == WXK_ALT || key == WXK_RAW_CONTROL || key == WXK_WINDOWS_LEFT ||
         key == WXK_WINDOWS_RIGHT;
}

// Counts the releases of keys other than modifiers that reach any window.
class KeyReleases : public wxEventFilter {
 public:
  KeyReleases() { wxEvtHandler::AddFilter(this); }
  ~KeyReleases() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_KEY_UP && !IsModifier(static_cast<wxKeyEvent&>(event).GetKeyCode())) ++seen;
    // Event_Skip lets the event go on to its normal handlers; the filter only counts.
    return Event_Skip;
  }
  int seen = 0;
};

void SendAndWait(int keys, const std::function<void(wxUIActionSimulator&)>& send) {
  // Must exist before `send` runs, or a release handled early would go uncounted and the wait
  // would run out.
  KeyReleases releases;
  wxUIActionSimulator sim;
  send(sim);
  EXPECT_TRUE(WaitFor([&] { return releases.seen >= keys; })) << releases.seen << " of " << keys << " keys arrived";
  wxTheApp->Yield(true);  // what the handlers left for later
}

}  // namespace

void RealKey(int key, int modifiers) {
  SendAndWait(1, [&](wxUIActionSimulator& sim) { sim.Char(key, modifiers); });
}

void RealText(const char* text) {
  // Expects one release per byte, so the text must be ASCII; the Shift releases for capitals
  // aren't counted.
  SendAndWait(static_cast<int>(std::strlen(text)), [&](wxUIActionSimulator& sim) { sim.Text(text); });
}

int ShowModalWhile(wxDialog& dialog, const std::function<void()>& during) {
  bool closed_by_timer = false;
  wxTimer guard;
  guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    closed_by_timer = true;
    if (dialog.IsModal()) dialog.EndModal(wxID_ABORT);
  });
  guard.StartOnce(30000);
  // Queued before ShowModal, which blocks until the dialog closes, so that its loop picks the call
  // up. `during` normally has to end the dialog itself, or the 30-second guard does.
  dialog.CallAfter([during] { during(); });
  const int result = dialog.ShowModal();
  guard.Stop();
  EXPECT_FALSE(closed_by_timer) << "the dialog did not close";
  return result;
}
