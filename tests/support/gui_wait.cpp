#include "tests/support/gui_wait.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/utils.h>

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
  wxTheApp->Yield(true);
  return done();
}

int ShowModalWhile(wxDialog& dialog, const std::function<void()>& during) {
  bool closed_by_timer = false;
  wxTimer guard;
  guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    closed_by_timer = true;
    if (dialog.IsModal()) dialog.EndModal(wxID_ABORT);
  });
  guard.StartOnce(5000);
  dialog.CallAfter([during] { during(); });
  const int result = dialog.ShowModal();
  guard.Stop();
  EXPECT_FALSE(closed_by_timer) << "the dialog did not close";
  return result;
}
