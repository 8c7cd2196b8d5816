// Typing on a big page with recovery copies off and on, through the real
// main window: a key every 50 ms (Editor::TypeText, what a typed character
// runs) for a while, then a quiet spell. Shows the longest single event
// while typing (what a key could have waited for) and, with copies on, how
// long after the last key the copy holding it is complete on disk.
//
//   typing_bench FILE [SECONDS]       (under X: bash bench/recovery/typing.sh)
//
// The page is opened as `zelto FILE` opens it; the keys go in at its start,
// where the editor's buffer must move most to hand out the text in one piece.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/app.h>

#include "app/document_commands.h"
#include "app/main_form.h"
#include "app/recovery_wiring.h"
#include "bench/support/bench_gui.h"
#include "forms/forms.h"
#include "platform/editor.h"
#include "recovery/copy_store.h"

namespace {

using bench::Clock;
using bench::HandleOne;
using bench::Ms;
using bench::ThreadCpuMs;

// The size the copy of the present text has on disk.
std::uintmax_t CopySize(TForm1& form) {
  const DocumentFile::Bytes bytes = form.Documents().File().BytesToSave();
  const std::size_t page = bytes.body.size() + bytes.tail.size();
  const recovery::Record record{form.Documents().CurrentFileName(), form.Documents().Encoding(),
                                form.Documents().File().Crlf()};
  return recovery::Header(record, page).size() + page;
}

void Run(const std::string& path, int seconds, bool copies) {
  TForm1* form = new TForm1();
  form->Show();
  for (int i = 0; i < 50; ++i) wxTheApp->Yield(true);
  const std::string folder = std::filesystem::temp_directory_path().string() + "/zelto-typing-bench-" +
                             std::to_string(::getpid());
  if (copies) form->Recovery().Start(folder);
  form->Documents().OpenFile(path);
  Editor& editor = form->MainEditor();
  editor.SetSelStart(1);
  bench::Settle();

  bench::EventTimes times(std::chrono::milliseconds(50));
  const int keys = bench::Paced(seconds, times, [&](int) {
    editor.TypeText("ж");
    return 50;
  });
  const Clock::time_point last_key = Clock::now();
  std::printf("copies %-3s  %d keys in %d s, longest event %.1f ms, %d events over 50 ms", copies ? "on" : "off", keys,
              seconds, Ms(times.longest), times.slow);
  if (copies) {
    // Until the copy of the last text is on disk: it is written whole or
    // not at all, so its size tells.
    const std::uintmax_t want = CopySize(*form);
    const std::string own = recovery::OwnCopyPath(folder);
    Clock::duration longest_after{};
    std::error_code error;
    while (std::filesystem::file_size(own, error) != want || error) {
      longest_after = std::max(longest_after, HandleOne());
      if (Clock::now() - last_key > std::chrono::minutes(2)) break;
    }
    std::printf(", copy complete %.0f ms after the last key (longest event meanwhile %.1f ms)",
                Ms(Clock::now() - last_key), Ms(longest_after));
  }
  std::printf("\n");
  if (copies) {
    // The copies' one piece of work on the window's thread, as the window
    // does it: the text made one piece and copied into memory used before,
    // right after a key at the start (where the buffer's gap then is).
    std::vector<double> wall, cpu;
    // Made ready beforehand, with room to grow, as the window makes it.
    std::string kept(editor.ContentView());
    kept.reserve(kept.size() + kept.size() / 8);
    for (int i = 0; i < 20; ++i) {
      editor.TypeText("ж");
      const Clock::time_point before = Clock::now();
      const double cpu_before = ThreadCpuMs();
      kept.assign(editor.ContentView());
      cpu.push_back(ThreadCpuMs() - cpu_before);
      wall.push_back(Ms(Clock::now() - before));
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("            snapshot of the text: median %.1f ms, longest %.1f ms (CPU time of the thread: median "
                "%.1f ms, longest %.1f ms)\n",
                wall[wall.size() / 2], wall.back(), cpu[cpu.size() / 2], cpu.back());
  }
  form->Destroy();
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  std::filesystem::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
  const auto args = bench::FileAndSecondsArgs(argc, argv, "typing_bench", 40);
  if (!args) return 2;
  return bench::RunGui(argc, argv, LoadForms, [&] {
    for (bool on : {false, true}) Run(args->file, args->seconds, on);
    return 0;
  });
}
