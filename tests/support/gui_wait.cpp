#include "tests/support/gui_wait.h"

#include <chrono>
#include <thread>
#include <wx/app.h>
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
