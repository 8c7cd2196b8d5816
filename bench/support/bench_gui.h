// What the window benchmarks share: the app started around an event loop the
// bench drives by hand, and the timing of events and keys over that loop.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

class wxWindow;

namespace bench {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d);

// The CPU time of this thread: what it spent itself, whatever else the machine ran.
double ThreadCpuMs();

// Handles one event, or idles a millisecond; how long the event took, or none.
Clock::duration HandleOne();

// Events until nothing takes over 3 ms for half a second: the page drawn and coloured.
void Settle();

// The longest event seen, and how many took longer than `over`.
struct EventTimes {
  explicit EventTimes(Clock::duration over) : over(over) {}
  void Count(Clock::duration took);

  Clock::duration over;
  Clock::duration longest{};
  int slow = 0;
};

// Runs `step` for `seconds`, handling events between, each step after the
// pause the one before gave (in ms); every step and event goes into `times`.
// How many steps ran.
int Paced(int seconds, EventTimes& times, const std::function<int(int step)>& step);

// The FILE [SECONDS] of a bench's command line (SECONDS `seconds` when not
// given), or none once the usage of `name` is printed.
struct FileAndSeconds {
  std::string file;
  int seconds;
};
std::optional<FileAndSeconds> FileAndSecondsArgs(int argc, char** argv, const char* name, int seconds);

// Starts the toolkit with an app whose start-up runs `init` (when given), and
// runs `body` in a GUI event loop of its own, standard output going out a line
// at a time; body's result, or 2 when the toolkit does not start.
int RunGui(int argc, char** argv, const std::function<void()>& init, const std::function<int()>& body);

// A character typed into `target` as the toolkit's key handling takes it
// (a character event), without the X server: what typing benches time.
void TypeChar(wxWindow* target, int code_point);

}  // namespace bench
