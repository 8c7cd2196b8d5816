// Typing on a page through the real main window with the preview pane
// closed, then open: a key every 50 ms (Editor::TypeText, what a typed
// character runs) in bursts of 2 s with a pause of 1 s after each, in which
// the pane refreshes. Shows the longest single event while typing (what a key
// could have waited for), how long after the last key the pane shows it, the
// longest event meanwhile, and the memory the pane adds: this process's
// resident set and that of the engine's processes it started.
//
//   pane_typing_bench FILE [SECONDS]       (under X: bash bench/preview/typing.sh)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/webview.h>

#include "app/document_commands.h"
#include "app/main_form.h"
#include "app/preview_pane_wiring.h"
#include "bench/support/bench_gui.h"
#include "forms/forms.h"
#include "platform/editor.h"
#include "preview/page_preview.h"
#include "preview/preview_pane.h"

namespace {

using bench::Clock;
using bench::HandleOne;
using bench::Ms;

// A field of /proc/PID/status in kB ("VmRSS"), or 0.
long StatusKb(const std::string& pid, const std::string& field) {
  std::ifstream in("/proc/" + pid + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, field.size() + 1, field + ":") == 0) return std::stol(line.substr(field.size() + 1));
  return 0;
}

// The resident memory of this process and of every process it started, in MiB.
double ResidentMib() {
  const std::string self = std::to_string(::getpid());
  long kb = StatusKb(self, "VmRSS");
  if (DIR* proc = ::opendir("/proc")) {
    while (const dirent* entry = ::readdir(proc)) {
      const std::string pid = entry->d_name;
      if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream stat("/proc/" + pid + "/stat");
      std::string line;
      std::getline(stat, line);
      if (line.rfind(')') == std::string::npos) continue;  // gone meanwhile
      std::istringstream fields(line.substr(line.rfind(')') + 2));
      std::string state, parent;
      fields >> state >> parent;
      if (parent == self) kb += StatusKb(pid, "VmRSS");
    }
    ::closedir(proc);
  }
  return static_cast<double>(kb) / 1024;
}

// Runs events until `done` holds, or a minute passes; the longest event meanwhile.
template <class Done>
Clock::duration RunUntil(Done done) {
  Clock::duration longest{};
  for (const Clock::time_point start = Clock::now(); !done() && Clock::now() - start < std::chrono::minutes(1);)
    longest = std::max(longest, HandleOne());
  return longest;
}

void Run(const std::string& path, int seconds, bool pane) {
  TForm1* form = new TForm1();
  form->Show();
  for (int i = 0; i < 50; ++i) wxTheApp->Yield(true);
  form->Documents().OpenFile(path);
  Editor& editor = form->MainEditor();
  // In the first paragraph, where what is typed shows.
  editor.SetSelStart(editor.Text().find("<h2") + 1);
  int loads = 0;
  if (pane) {
    const double before = ResidentMib();
    const Clock::time_point asked = Clock::now();
    form->SidePreview().Toggle();
    const Clock::duration f12 = Clock::now() - asked;
    PreviewPane* shown = form->SidePreview().Pane();
    shown->OnLoaded([&] { ++loads; });
    const Clock::duration longest = RunUntil([&] { return loads > 0; });
    std::printf(
        "pane shown %.0f ms after F12 (F12 itself %.1f ms, longest event after it %.1f ms); "
        "memory %.0f MiB before, %.0f MiB after\n",
        Ms(Clock::now() - asked), Ms(f12), Ms(longest), before, ResidentMib());
  }
  bench::Settle();

  bench::EventTimes times(std::chrono::milliseconds(50));
  const Clock::time_point start = Clock::now();
  const int keys = bench::Paced(seconds, times, [&](int) {
    editor.TypeText("ж");
    const bool burst_over = (Clock::now() - start) % std::chrono::seconds(3) > std::chrono::seconds(2);
    return burst_over ? 1000 : 50;
  });
  editor.TypeText("zeltolastkey");
  const Clock::time_point last_key = Clock::now();
  std::printf("pane %-6s %d keys in %d s, longest event %.1f ms, %d events over 50 ms", pane ? "open" : "closed", keys,
              seconds, Ms(times.longest), times.slow);
  if (pane) {
    wxWebView* view = form->SidePreview().Pane()->View();
    int checked = loads;
    const Clock::duration longest_after = RunUntil([&] {
      if (loads == checked) return false;
      checked = loads;
      wxString found;
      return view->RunScript("String(document.body.textContent.indexOf('zeltolastkey') >= 0)", &found) &&
             found == "true";
    });
    std::printf(", the last key shown %.0f ms after it (longest event meanwhile %.1f ms)", Ms(Clock::now() - last_key),
                Ms(longest_after));
  }
  std::printf("\n");
  if (pane) {
    // The pane's one piece of work on the window's thread besides asking
    // for a reload: the copy made and written.
    std::vector<double> wall;
    PagePreview copy;
    for (int i = 0; i < 10; ++i) {
      const Clock::time_point before = Clock::now();
      const DocumentFile::Bytes bytes = form->Documents().File().BytesToSave();
      std::string error;
      copy.WritePaneCopy({bytes.body, bytes.tail}, path, "UTF-8", &error);
      wall.push_back(Ms(Clock::now() - before));
    }
    std::sort(wall.begin(), wall.end());
    std::printf("            the copy made and written: median %.1f ms, longest %.1f ms\n", wall[wall.size() / 2],
                wall.back());
  }
  form->Destroy();
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
}

}  // namespace

int main(int argc, char** argv) {
  const auto args = bench::FileAndSecondsArgs(argc, argv, "pane_typing_bench", 20);
  if (!args) return 2;
  return bench::RunGui(argc, argv, LoadForms, [&] {
    for (bool on : {false, true}) Run(args->file, args->seconds, on);
    return 0;
  });
}
