// A page that is one long line, through the real main window: opening it,
// typing in the middle of the line, moving the caret (Right, End, Home,
// Ctrl+End) and scrolling it sideways. For each key: the longest single event
// it caused and the CPU time of the window's thread until the window was idle
// again, and how many times over the toolkit measured the line's text (the
// bytes it handed to Pango, in lines' worth): the profile of where a key's time
// goes, with the callers of that measuring when asked.
//
//   long_lines_bench FILE [KEYS] [--callers] [--only=STEP] [--set=NAME=VALUE]...   (under X: bash bench/long_lines/compare.sh)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/stc/stc.h>

#include "app/document_commands.h"
#include "app/main_form.h"
#include "bench/long_lines/measure_count.h"
#include "bench/support/bench_gui.h"
#include "forms/forms.h"
#include "platform/editor.h"
#include "platform/editor_control.h"
#include "tests/support/measured_text.h"

namespace {

using bench::Clock;
using bench::HandleOne;
using bench::Ms;
using bench::ThreadCpuMs;

bool show_callers = false;
std::string only;  // one of the steps below, for a profile of it alone
// The control's own settings tried, as NAME=VALUE: positioncache (its
// entries), layoutcache (0-3), wrap (0-3), idlestyling (0-3), fold, scrollwidthtracking, bufferdraw (0-1).
std::vector<std::pair<std::string, int>> settings;

void Apply(wxStyledTextCtrl* c) {
  for (const auto& [name, value] : settings) {
    if (name == "positioncache") c->SetPositionCacheSize(value);
    else if (name == "layoutcache") c->SetLayoutCache(value);
    else if (name == "wrap") c->SetWrapMode(value);
    else if (name == "idlestyling") c->SetIdleStyling(value);
    else if (name == "fold") c->SetProperty("fold", value ? "1" : "0");
    else if (name == "scrollwidthtracking") c->SetScrollWidthTracking(value != 0);
    else if (name == "bufferdraw") c->SetBufferedDraw(value != 0);
    else std::fprintf(stderr, "no setting %s\n", name.c_str());
    std::printf("  with %s=%d\n", name.c_str(), value);
  }
}

// Events until none takes over 3 ms for 300 ms: what the key set off is done.
// The longest event meanwhile.
Clock::duration UntilIdle() {
  Clock::duration longest{};
  for (Clock::time_point busy = Clock::now(); Clock::now() - busy < std::chrono::milliseconds(300);) {
    const Clock::duration took = HandleOne();
    longest = std::max(longest, took);
    if (took > std::chrono::milliseconds(3)) busy = Clock::now();
  }
  return longest;
}

struct KeyTimes {
  std::vector<double> longest, cpu, layouts;
};

void PrintCallers() {
  if (!show_callers) return;
  std::size_t all = 0;
  for (const auto& [chain, n] : bench::MeasuringCallers()) all += n;
  for (const auto& [chain, n] : bench::MeasuringCallers())
    if (n * 50 >= all) std::printf("      %3.0f%%  %s\n", 100.0 * n / all, chain.c_str());
}

void Report(const char* what, KeyTimes& t) {
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  std::printf("  %-10s  longest event: median %7.1f ms, most %7.1f ms;  thread CPU: median %7.1f ms, most %7.1f ms;"
              "  line measured %.1f times a key (most %.1f)\n",
              what, median(t.longest), *std::max_element(t.longest.begin(), t.longest.end()), median(t.cpu),
              *std::max_element(t.cpu.begin(), t.cpu.end()), median(t.layouts),
              *std::max_element(t.layouts.begin(), t.layouts.end()));
  PrintCallers();
}

// Runs `key` `times` times, each until the window is idle again, after
// `before` (not counted) when given.
void Keys(const char* what, int times, std::size_t line_bytes, const std::function<void()>& key,
          const std::function<void()>& before = {}) {
  if (!only.empty() && only != what) return;
  KeyTimes t;
  measuredtext::Reset();
  bench::ResetMeasuringCallers();
  for (int i = 0; i < times; ++i) {
    if (before) {
      before();
      UntilIdle();
    }
    const measuredtext::Measured measured = measuredtext::SoFar();
    const double cpu = ThreadCpuMs();
    const Clock::time_point start = Clock::now();
    key();
    const Clock::duration own = Clock::now() - start;
    t.longest.push_back(Ms(std::max(own, UntilIdle())));
    t.cpu.push_back(ThreadCpuMs() - cpu);
    t.layouts.push_back(static_cast<double>(measuredtext::SoFar().bytes - measured.bytes) / line_bytes);
  }
  Report(what, t);
}

void Down(wxStyledTextCtrl* c, int code, bool ctrl = false) {
  wxKeyEvent e(wxEVT_KEY_DOWN);
  e.m_keyCode = code;
  e.m_controlDown = ctrl;
  e.SetEventObject(c);
  c->ProcessWindowEvent(e);
}

// Shift and the wheel: the view goes sideways.
void Sideways(wxStyledTextCtrl* c, int notches) {
  wxMouseEvent e(wxEVT_MOUSEWHEEL);
  e.m_wheelAxis = wxMOUSE_WHEEL_HORIZONTAL;
  e.m_wheelRotation = 120 * notches;
  e.m_wheelDelta = 120;
  e.m_linesPerAction = 3;
  e.m_columnsPerAction = 3;
  e.SetEventObject(c);
  c->ProcessWindowEvent(e);
}

int Run(const std::string& path, int keys) {
  TForm1* form = new TForm1();
  form->SetSize(1000, 700);
  form->Show();
  for (int i = 0; i < 50; ++i) wxTheApp->Yield(true);
  Editor& editor = form->MainEditor();
  wxStyledTextCtrl* c = EditorControl::Of(editor);
  Apply(c);

  measuredtext::Reset();
  bench::ResetMeasuringCallers();
  const double cpu = ThreadCpuMs();
  const Clock::time_point start = Clock::now();
  if (!form->Documents().OpenFile(path)) return 1;
  UntilIdle();
  // The longest line, and where its middle is.
  std::size_t line = 0, line_start = 1;
  for (std::size_t n = 1, at = 1; n <= editor.LineCount(); ++n) {
    const std::size_t length = editor.LineText(n).size();
    if (length > line) line = length, line_start = at;
    at += length + 1;
  }
  const std::size_t middle = line_start + line / 2;
  std::printf("%s: %zu lines, the longest %zu bytes\n", path.c_str(), editor.LineCount(), line);
  std::printf("  open        until idle %.0f ms (300 ms of quiet not counted), thread CPU %.0f ms, line measured "
              "%.1f times\n",
              Ms(Clock::now() - start) - 300, ThreadCpuMs() - cpu,
              static_cast<double>(measuredtext::SoFar().bytes) / line);
  PrintCallers();

  // In the middle of the line, on screen.
  editor.SetSelStart(middle);
  c->SetFirstVisibleLine(0);
  UntilIdle();
  // What waiting for the window to be idle costs by itself (its idle
  // handling): part of every figure below.
  Keys("nothing", keys, line, [] {});
  const char typed[] = "abcdefghijklmnopqrstuvwxyz";
  int k = 0;
  Keys("type", keys, line, [&] { bench::TypeChar(c, typed[k++ % 26]); });
  // In an attribute's value, where the colouring of what is typed differs
  // from plain text's.
  const std::string_view text = editor.ContentView();
  const std::size_t value = text.find("href=\"", middle);
  if (value != std::string_view::npos) {
    editor.SetSelStart(value + 7);
    UntilIdle();
    Keys("type attr", keys, line, [&] { bench::TypeChar(c, typed[k++ % 26]); });
  }
  editor.SetSelStart(middle);
  UntilIdle();
  Keys("Right", keys, line, [&] { Down(c, WXK_RIGHT); });
  Keys("End", std::max(2, keys / 3), line, [&] { Down(c, WXK_END); }, [&] { Down(c, WXK_HOME); });
  Keys("Home", std::max(2, keys / 3), line, [&] { Down(c, WXK_HOME); }, [&] { Down(c, WXK_END); });
  Keys("Ctrl+End", std::max(2, keys / 3), line, [&] { Down(c, WXK_END, true); }, [&] { Down(c, WXK_HOME, true); });
  editor.SetSelStart(1);
  UntilIdle();
  Keys("scroll", keys, line, [&] { Sideways(c, -1); });
  editor.MarkUnmodified();
  form->Destroy();
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--callers") == 0) {
      show_callers = true;
      bench::SampleMeasuringCallers();  // the sampling costs: only when asked
    }
    else if (std::strncmp(argv[i], "--only=", 7) == 0) only = argv[i] + 7;
    else if (std::strncmp(argv[i], "--set=", 6) == 0) {
      const std::string set = argv[i] + 6;
      const std::size_t eq = set.find('=');
      settings.emplace_back(set.substr(0, eq), eq == std::string::npos ? 0 : std::atoi(set.c_str() + eq + 1));
    }
    else args.push_back(argv[i]);
  }
  if (args.size() < 2 || args.size() > 3) {
    std::fprintf(stderr, "usage: long_lines_bench FILE [KEYS] [--callers] [--only=STEP] [--set=NAME=VALUE]...\n");
    return 2;
  }
  const std::string file = args[1];
  const int keys = args.size() == 3 ? std::atoi(args[2]) : 10;
  return bench::RunGui(argc, argv, LoadForms, [&] { return Run(file, keys); });
}
