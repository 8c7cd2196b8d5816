// The find bar on a big page, through the real main window: each step is
// timed until the window is idle again (the count finished, nothing but quick
// events for a while), and the longest single event it handled meanwhile is
// shown, which is how long typing could have waited.
//
//   search_bench FILE RARE COMMON REPLACEMENT      (under X: bash bench/search/compare.sh)
//
// Steps: "first match" (RARE typed into the field with the caret at the
// start: found, selected, counted), "count" (COMMON typed: the first match and
// the count of all, case ignored as the bar starts), "count, case" (the same
// with "Учитывать регистр" toggled on), then the count alone without the
// window (best of five; and the UTF-8 check alone), "replace all" (COMMON by
// REPLACEMENT, one undo step), "undo" (back to the exact bytes, checked).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <wx/app.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "app/main_form.h"
#include "bench/support/bench_gui.h"
#include "encoding/utf8.h"
#include "forms/forms.h"
#include "platform/editor.h"
#include "search/find_bar.h"
#include "search/matcher.h"

namespace {

using bench::Clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Runs `step`, then the event loop until `done` holds and nothing but quick
// events (under 3 ms) has come for 300 ms, which is not counted. Prints the
// time to the last piece of work and the longest event handled after `step`.
void Measure(const char* name, const std::function<void()>& step, const std::function<bool()>& done) {
  const Clock::time_point start = Clock::now();
  step();
  const Clock::time_point stepped = Clock::now();
  Clock::time_point busy = stepped;
  Clock::duration longest{};
  while (!done() || Clock::now() - busy < std::chrono::milliseconds(300)) {
    const Clock::time_point before = Clock::now();
    bool handled = true;
    // Calls queued with CallAfter (the count's slices) are pending events,
    // which the idle processing of a real event loop handles first.
    if (wxTheApp->Pending()) wxTheApp->Dispatch();
    else if (wxTheApp->HasPendingEvents()) wxTheApp->ProcessPendingEvents();
    else if (!wxTheApp->ProcessIdle()) handled = false;
    const Clock::duration took = Clock::now() - before;
    if (handled && took > std::chrono::milliseconds(3)) busy = Clock::now();
    longest = std::max(longest, took);
    if (!handled) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (Clock::now() - start > std::chrono::minutes(5)) break;
  }
  std::printf("%-12s %8.3f s   (the call itself %.3f s, longest event after it %.0f ms)\n", name, Seconds(busy - start),
              Seconds(stepped - start), Seconds(longest) * 1000);
}

int Run(const std::string& path, const std::string& rare, const std::string& common, const std::string& replacement) {
  std::ifstream in(path, std::ios::binary);
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (page.empty()) {
    std::fprintf(stderr, "search_bench: cannot read %s\n", path.c_str());
    return 1;
  }
  if (page.back() == '\n') page.pop_back();
  TForm1* form = new TForm1();
  form->Show();
  for (int i = 0; i < 50; ++i) wxTheApp->Yield(true);
  Editor& editor = form->MainEditor();
  FindBar& bar = form->Finder();
  editor.Load(page, true);
  const auto label = [&bar] { return bar.FindCount->GetLabel().utf8_string(); };

  editor.SetSelStart(1);
  bar.ShowFind();
  Measure(
      "first match", [&] { bar.FindText->SetValue(wxString::FromUTF8(rare)); }, [&] { return bar.Counted(); });
  std::printf("             selected at offset %zu of %zu, count \"%s\"\n", editor.SelStart(), page.size(),
              label().c_str());

  editor.SetSelStart(1);
  Measure(
      "count", [&] { bar.FindText->SetValue(wxString::FromUTF8(common)); }, [&] { return bar.Counted(); });
  std::printf("             count \"%s\"\n", label().c_str());

  // The same with "Учитывать регистр", as a user toggles it.
  const auto toggle_case = [&bar](bool on) {
    bar.MatchCase->SetValue(on);
    wxCommandEvent toggled(wxEVT_TOGGLEBUTTON, bar.MatchCase->GetId());
    toggled.SetEventObject(bar.MatchCase);
    bar.MatchCase->ProcessWindowEvent(toggled);
  };
  Measure(
      "count, case", [&] { toggle_case(true); }, [&] { return bar.Counted(); });
  std::printf("             count \"%s\"\n", label().c_str());
  toggle_case(false);

  {
    // The count alone, without the window, best of five: steadier than the
    // steps above on a busy machine. A count reads the text to tell whether it
    // is UTF-8 as it goes; that check alone is the second figure.
    double count = 1e9, check = 1e9;
    std::size_t matches = 0;
    for (int i = 0; i < 5; ++i) {
      const search::Pattern pattern(common, search::Options{});
      search::Counter counter;
      Clock::time_point start = Clock::now();
      counter.Start(0, page.size());
      counter.Run(pattern, editor.ContentView(), std::chrono::hours(1));
      count = std::min(count, Seconds(Clock::now() - start));
      matches = counter.Count();
      start = Clock::now();
      if (!encoding::IsValidUtf8(editor.ContentView())) std::printf("(the page is not UTF-8)\n");
      check = std::min(check, Seconds(Clock::now() - start));
    }
    std::printf("(the count alone, best of 5: %.3f s, %zu matches; the UTF-8 check alone: %.3f s)\n", count, matches,
                check);
  }
  {
    // The matching and the building of the new text alone, without the control.
    const search::Pattern pattern(common, search::Options{});
    const Clock::time_point start = Clock::now();
    const search::Replacement r = search::ReplaceAll(pattern, editor.ContentView(), 0, page.size(), replacement);
    std::printf("(matching and building the new text alone: %.3f s, %zu matches)\n", Seconds(Clock::now() - start),
                r.count);
  }
  bar.ShowReplace();
  bar.ReplaceText->ChangeValue(wxString::FromUTF8(replacement));
  Measure(
      "replace all", [&] { bar.ReplaceAll(); }, [&] { return bar.Counted(); });
  std::printf("             \"%s\"\n", bar.FindMessage->GetLabel().utf8_string().c_str());

  Measure(
      "undo", [&] { editor.Undo(); }, [&] { return bar.Counted(); });
  const bool exact = editor.ContentView() == page;
  std::printf("             the page is %s\n", exact ? "back byte for byte" : "NOT back as it was");
  form->Destroy();
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  return exact ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: search_bench FILE RARE COMMON REPLACEMENT\n");
    return 2;
  }
  return bench::RunGui(argc, argv, LoadForms, [&] { return Run(argv[1], argv[2], argv[3], argv[4]); });
}
