// The table dialog on a big file, through its real widgets: how long each step
// takes until the memo has been painted and the event loop has nothing left to
// do. The file comes through the dialog's own "..." with the file chooser
// answered by the modal seam.
//
//   dialog_bench FILE [RUNS]      (under X: bash bench/table/dialog.sh)
//
// Steps: "import" (read, extract, load, paint), "to long line" (the first line
// over 1000 bytes scrolled to the top and painted), "page down" (one screen
// further), "caret mid-text" (the caret put in the middle of the text, inside
// the huge cell), "to end", "re-show" (hidden and shown again, as after the
// file chooser or a second showing). Each gives the time until the event loop
// has had nothing but quick events for a while, and the process's CPU time
// over it: the better figure on a busy machine, and without the toolkit's own
// animations (scroll bars fading), which keep the wall time of a step that
// scrolls near a second.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/stc/stc.h>

#include "bench/support/bench_gui.h"
#include "forms/forms.h"
#include "platform/editor_control.h"
#include "platform/modal.h"
#include "table/table_dialog.h"

namespace {

using bench::Clock;

struct Times {
  double wall = 0;  // up to the last event handled
  double cpu = 0;   // the process's user and system time over the same span
};

double CpuSeconds() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs `step`, then the event loop until the memo has been painted after it
// and nothing but quick events (timers, the caret) has come for a quiet
// spell, which is not counted.
Times Measure(wxWindow* memo, const std::function<void()>& step) {
  int paints = 0;
  auto count = [&paints](wxPaintEvent& e) {
    ++paints;
    e.Skip();
  };
  memo->Bind(wxEVT_PAINT, count);
  const Clock::time_point start = Clock::now();
  const double cpu_start = CpuSeconds();
  double cpu_busy = cpu_start;
  step();
  memo->Refresh();
  Clock::time_point busy = Clock::now();
  const auto quiet = std::chrono::milliseconds(500);
  // A call that handles something quickly (a timer, the caret) is not work.
  const auto work = std::chrono::milliseconds(3);
  while (paints == 0 || Clock::now() - busy < quiet) {
    const Clock::time_point before = Clock::now();
    bool handled = true;
    if (wxTheApp->Pending()) wxTheApp->Dispatch();
    else if (!wxTheApp->ProcessIdle()) handled = false;
    if (handled && (paints == 0 || Clock::now() - before > work)) {
      busy = Clock::now();
      cpu_busy = CpuSeconds();
    }
    if (!handled) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (Clock::now() - start > std::chrono::minutes(10)) break;
  }
  memo->Unbind(wxEVT_PAINT, count);
  return {std::chrono::duration<double>(busy - start).count(), cpu_busy - cpu_start};
}

int LongLine(wxStyledTextCtrl* c) {
  for (int line = 0; line < c->GetLineCount(); ++line)
    if (c->GetLineEndPosition(line) - c->PositionFromLine(line) > 1000) return line;
  return -1;
}

int Run(const std::string& path, int runs) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(900, 700));
  Editor main_editor(new wxStyledTextCtrl(frame, wxID_ANY));
  wxFileDialog* open_dialog = new wxFileDialog(frame, "Open", "", "", "*", wxFD_OPEN);
  frame->Show();
  modal::SetFileDialogAnswerer([&path](wxFileDialog&) { return std::optional<std::string>(path); });
  modal::SetMessageDlgAnswerer([](const MessageDlgRequest& request, wxDialog&) {
    std::printf("box: %s\n", request.text.c_str());
    return static_cast<int>(wxID_OK);
  });

  const char* steps[] = {"import", "to long line", "page down", "caret mid-text", "to end", "re-show"};
  std::vector<std::vector<Times>> times(std::size(steps));
  for (int run = 0; run < runs; ++run) {
    TfTable* dialog = new TfTable(frame, main_editor, *open_dialog);
    wxStyledTextCtrl* memo = EditorControl::Of(*dialog->Memo1);
    Measure(memo, [dialog] { dialog->Show(); });
    int line = -1;
    const std::function<void()> actions[] = {
        [&] { dialog->Button3Click(); },
        [&] {
          line = LongLine(memo);
          memo->SetFirstVisibleLine(std::max(line, 0));
        },
        [&] { memo->ScrollLines(memo->LinesOnScreen()); },
        [&] { memo->GotoPos(memo->GetLength() / 2); },
        [&] { memo->DocumentEnd(); },
        [&] {
          memo->SetFirstVisibleLine(std::max(line, 0));
          dialog->Hide();
          for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
          dialog->Show();
        },
    };
    for (std::size_t i = 0; i < std::size(actions); ++i) {
      times[i].push_back(Measure(memo, actions[i]));
      std::printf("run %d: %-16s %8.3f s, CPU %8.3f s\n", run + 1, steps[i], times[i].back().wall, times[i].back().cpu);
    }
    if (run == 0)
      std::printf("memo: %d bytes, %d lines, first over 1000 bytes on line %d; wrap mode %d\n", memo->GetLength(),
                  memo->GetLineCount(), line + 1, memo->GetWrapMode());
    dialog->Destroy();
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  }
  std::printf("%-16s %10s %10s %10s %10s   (seconds, %d runs)\n", "step", "median", "min", "max", "CPU median", runs);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    std::vector<Times>& t = times[i];
    std::sort(t.begin(), t.end(), [](const Times& a, const Times& b) { return a.wall < b.wall; });
    std::vector<double> cpu;
    for (const Times& x : t) cpu.push_back(x.cpu);
    std::sort(cpu.begin(), cpu.end());
    std::printf("%-16s %10.3f %10.3f %10.3f %10.3f\n", steps[i], t[t.size() / 2].wall, t.front().wall, t.back().wall,
                cpu[cpu.size() / 2]);
  }
  modal::SetFileDialogAnswerer({});
  modal::SetMessageDlgAnswerer({});
  frame->Destroy();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: dialog_bench FILE [RUNS]\n");
    return 2;
  }
  const std::string path = argv[1];
  const int runs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 3;
  return bench::RunGui(argc, argv, LoadForms, [&] { return Run(path, runs); });
}
