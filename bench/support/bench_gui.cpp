/*
 * Drives the toolkit's event loop by hand, so that single events can be timed. RunGui starts the
 * app, makes a loop active and calls the body; inside it HandleOne takes one piece of work at a
 * time, and Settle and Paced loop over it. All three use wxTheApp, so they must run within that
 * body.
 */
#include "bench/support/bench_gui.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <utility>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/window.h>

namespace bench {
namespace {

class BenchApp : public wxApp {
 public:
  explicit BenchApp(std::function<void()> init) : init_(std::move(init)) {}
  bool OnInit() override {
    if (init_) init_();
    return true;
  }

 private:
  std::function<void()> init_;
};

}  // namespace

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ThreadCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

Clock::duration HandleOne() {
  const Clock::time_point before = Clock::now();
  // Window-system events go first, then queued ones such as CallAfter calls; idle work runs only
  // when neither is waiting.
  if (wxTheApp->Pending()) wxTheApp->Dispatch();
  else if (wxTheApp->HasPendingEvents()) wxTheApp->ProcessPendingEvents();
  else if (!wxTheApp->ProcessIdle()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Zero keeps the sleep from being counted as an event.
    return {};
  }
  return Clock::now() - before;
}

void Settle() {
  for (Clock::time_point busy = Clock::now(); Clock::now() - busy < std::chrono::milliseconds(500);)
    if (HandleOne() > std::chrono::milliseconds(3)) busy = Clock::now();
}

void EventTimes::Count(Clock::duration took) {
  longest = std::max(longest, took);
  if (took > over) ++slow;
}

int Paced(int seconds, EventTimes& times, const std::function<int(int step)>& step) {
  int steps = 0;
  const Clock::time_point start = Clock::now();
  Clock::time_point next = start;
  while (Clock::now() - start < std::chrono::seconds(seconds)) {
    if (Clock::now() >= next) {
      const Clock::time_point before = Clock::now();
      const int pause = step(steps++);
      times.Count(Clock::now() - before);
      // Added to the due time, not to the present, so a slow step does not shift the schedule: one
      // due at 100 ms that pauses 50 and ends at 130 is still followed at 150.
      next += std::chrono::milliseconds(pause);
    }
    times.Count(HandleOne());
  }
  return steps;
}

std::optional<FileAndSeconds> FileAndSecondsArgs(int argc, char** argv, const char* name, int seconds) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s FILE [SECONDS]\n", name);
    return std::nullopt;
  }
  return FileAndSeconds{argv[1], argc == 3 ? std::atoi(argv[2]) : seconds};
}

int RunGui(int argc, char** argv, const std::function<void()>& init, const std::function<int()>& body) {
  // The app is made here rather than by the toolkit's macro, so that each
  // bench says what its start-up loads.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as it comes, also when stopped
  wxApp::SetInstance(new BenchApp(init));
  // The toolkit gets the program name alone, so it does not try to parse the bench's own
  // arguments.
  int one = std::min(argc, 1);
  if (!wxEntryStart(one, argv)) return 2;
  int result = 2;
  if (wxTheApp->CallOnInit()) {
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    result = body();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}

void TypeChar(wxWindow* target, int code_point) {
  wxKeyEvent e(wxEVT_CHAR);
  e.m_uniChar = static_cast<wxChar>(code_point);
  // Beyond ASCII, as with ж (0x436), the character travels in m_uniChar alone.
  e.m_keyCode = code_point < 128 ? code_point : WXK_NONE;
  e.SetEventObject(target);
  target->ProcessWindowEvent(e);
}

}  // namespace bench
