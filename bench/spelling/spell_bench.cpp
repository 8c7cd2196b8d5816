// Paging through a big page and typing in it with spelling checked and not,
// through the real main window: a PageDown every 300 ms, then a typed
// character every 50 ms with a pause after each word, for a while each. Shows the longest single event (what a key
// could have waited for), the events over 16 ms, and the CPU time the window's thread spent on it all.
//
//   spell_bench FILE [SECONDS]       (under X: bash bench/spelling/measure.sh)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/stc/stc.h>

#include "app/document_commands.h"
#include "app/main_form.h"
#include "bench/support/bench_gui.h"
#include "forms/forms.h"
#include "platform/editor.h"
#include "platform/editor_control.h"
#include "spelling/spell_checking.h"

namespace {

using bench::Clock;
using bench::HandleOne;
using bench::Ms;
using bench::Settle;
using bench::ThreadCpuMs;

// Runs `step` for `seconds`, handling events between, each after the pause
// it gives (in ms); prints what it cost.
template <class Step>
void Timed(const char* what, SpellChecking& spelling, bool on, int seconds, Step step) {
  spelling.TakeLongestStep();
  bench::EventTimes times(std::chrono::milliseconds(16));
  const double cpu_before = ThreadCpuMs();
  const int steps = bench::Paced(seconds, times, step);
  // The check after the last step, and its marks drawn.
  const Clock::time_point end = Clock::now();
  while (on && !spelling.Checked() && Clock::now() - end < std::chrono::seconds(10)) times.Count(HandleOne());
  Settle();
  std::printf(
      "%-6s spelling %-3s  %d steps in %d s: longest event %.1f ms, %d events over 16 ms, "
      "window's thread CPU %.0f ms",
      what, on ? "on" : "off", steps, seconds, Ms(times.longest), times.slow, ThreadCpuMs() - cpu_before);
  if (on) std::printf("; checking's longest step %.1f ms", Ms(spelling.TakeLongestStep()));
  std::printf("\n");
}

void Run(const std::string& path, int seconds, bool on) {
  TForm1* form = new TForm1();
  form->Show();
  while (!form->Spelling().Settled()) HandleOne();
  if (!form->Spelling().Ready()) std::printf("(no dictionaries: spelling is off either way)\n");
  wxMenuItem* item = form->MainMenu1->FindItem(TForm1::CommandId("SpellCheckItem"));
  item->Check(on);
  wxCommandEvent toggle(wxEVT_MENU, item->GetId());
  form->ProcessWindowEvent(toggle);
  form->Documents().OpenFile(path);
  Editor& editor = form->MainEditor();
  wxStyledTextCtrl* control = EditorControl::Of(editor);
  Settle();
  // A page every 300 ms: long enough a pause for each to be checked.
  Timed("paging", form->Spelling(), on, seconds, [&](int) {
    control->PageDown();
    return 300;
  });
  editor.GoToLine(editor.LineCount() / 2);
  Settle();
  // Words, one of them misspelt, a character at a time.
  const std::u32string phrase = U"пример ашибка слово ";
  Timed("typing", form->Spelling(), on, seconds, [&](int i) {
    char bytes[4];
    const char32_t c = phrase[static_cast<std::size_t>(i) % phrase.size()];
    const std::size_t n =
        c < 0x80 ? (bytes[0] = static_cast<char>(c), 1)
                 : (bytes[0] = static_cast<char>(0xC0 | (c >> 6)), bytes[1] = static_cast<char>(0x80 | (c & 0x3F)), 2);
    editor.TypeText(std::string_view(bytes, n));
    // A key every 50 ms, and a pause after a word, long enough for a check.
    return c == ' ' ? 400 : 50;
  });
  form->Destroy();
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
}

}  // namespace

int main(int argc, char** argv) {
  const auto args = bench::FileAndSecondsArgs(argc, argv, "spell_bench", 20);
  if (!args) return 2;
  // Settings and the personal word list of this run only.
  const std::string config =
      std::filesystem::temp_directory_path().string() + "/zelto-spell-bench-" + std::to_string(::getpid());
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  const int result = bench::RunGui(argc, argv, LoadForms, [&] {
    for (bool on : {false, true}) Run(args->file, args->seconds, on);
    return 0;
  });
  std::filesystem::remove_all(config);
  return result;
}
