// Typing markup on a big page with tag help on and off: 200 characters of
// markup typed as the keyboard types them (through the control's own
// character handling) at the page's end and in its middle, a key every 30 ms.
// Shows, per key, the longest single event and the whole time the key and
// the events it caused took, with help off and on.
//
//   typing_bench FILE [end|middle on|off]   (under X: bash bench/tags/typing.sh)
//
// With a place and on or off, only that run: one case to profile. Under
// `valgrind --tool=callgrind --instr-atstart=no` only the typing is counted,
// each key (and the events it caused) a part of its own.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stc/stc.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS_AT(what)
#endif

#include "bench/support/bench_gui.h"
#include "encoding/utf8.h"
#include "platform/editor.h"
#include "platform/editor_control.h"
#include "platform/editor_setup.h"
#include "tags/tag_help.h"

namespace {

using bench::Clock;
using bench::HandleOne;
using bench::Ms;
using bench::ThreadCpuMs;

// What a person types: tags, attributes, text, references, closing tags.
const char kMarkup[] =
    "<div class=\"note\"><p>Текст &laquo;цитата&raquo; и <b>жирный</b></p>\n"
    "<ul><li>пункт</li><li><a href=\"a.htm\">ссылка</a></li></ul></div>\n"
    "<table><tr><td>ячейка</td></tr></table>\n";

struct Result {
  std::vector<double> keys;  // each key's time, in the order typed
  std::vector<double> cpu;   // the CPU time of the window's thread for each key
  double longest_event = 0, longest_key = 0, median_key = 0, p90_key = 0;
  double longest_typing = 0;  // the key's own event: the character going in and what it set off at once
  std::size_t slowest = 0;    // which key took longest, from 0
};

Result Run(const std::string& page, bool help, bool middle) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "tag typing bench", wxPoint(0, 0), wxSize(1000, 700));
  auto* control = new wxStyledTextCtrl(frame, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(control, 1, wxEXPAND);
  frame->SetSizer(sizer);
  auto editor = std::make_unique<Editor>(control);
  SetupHtmlEditor(*editor);
  std::unique_ptr<TagHelp> tags;
  if (help) tags = std::make_unique<TagHelp>(*frame, *editor, true, nullptr);
  frame->Show();
  editor->Load(page, true);
  if (middle) editor->GoToLine(editor->LineCount() / 2);
  else editor->SetSelStart(page.size() + 1);
  bench::Settle();

  std::vector<double> keys;
  Result r;
  const std::string_view markup(kMarkup);
  CALLGRIND_START_INSTRUMENTATION;
  for (std::size_t i = 0, typed = 0; i < markup.size() && typed < 200; ++typed) {
    const encoding::Utf8Char one = encoding::NextChar(markup, i);
    i += one.length;
    const Clock::time_point key = Clock::now();
    const double cpu_before = ThreadCpuMs();
    bench::TypeChar(control, static_cast<int>(one.cp));
    Clock::duration spent = Clock::now() - key;
    r.longest_event = std::max(r.longest_event, Ms(spent));
    r.longest_typing = std::max(r.longest_typing, Ms(spent));
    while (Clock::now() - key < std::chrono::milliseconds(30)) {
      const Clock::duration took = HandleOne();
      spent += took;
      r.longest_event = std::max(r.longest_event, Ms(took));
    }
    keys.push_back(Ms(spent));
    r.cpu.push_back(ThreadCpuMs() - cpu_before);
    CALLGRIND_DUMP_STATS_AT("key");
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  r.slowest = static_cast<std::size_t>(std::max_element(keys.begin(), keys.end()) - keys.begin());
  r.keys = keys;
  std::sort(keys.begin(), keys.end());
  r.longest_key = keys.back();
  r.median_key = keys[keys.size() / 2];
  r.p90_key = keys[keys.size() * 9 / 10];
  tags.reset();
  editor.reset();
  frame->Destroy();
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
  return r;
}

}  // namespace


int main(int argc, char** argv) {
  const bool one = argc == 4;
  const std::string place = one ? argv[2] : "", state = one ? argv[3] : "";
  if ((argc != 2 && !one) || (one && ((place != "end" && place != "middle") || (state != "on" && state != "off")))) {
    std::fprintf(stderr, "usage: typing_bench FILE [end|middle on|off]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!page.empty() && page.back() == '\n') page.pop_back();
  return bench::RunGui(argc, argv, {}, [&] {
    for (bool middle : {false, true}) {
      if (one && middle != (place == "middle")) continue;
      Result off;
      for (bool help : {false, true}) {
        if (one && help != (state == "on")) continue;
        const Result r = Run(page, help, middle);
        std::printf("%-6s tag help %-3s  per key: median %.2f ms, 90%% %.2f ms, longest %.2f ms (key %zu); longest "
                    "single event %.2f ms, longest key event %.2f ms\n",
                    middle ? "middle" : "end", help ? "on" : "off", r.median_key, r.p90_key, r.longest_key, r.slowest,
                    r.longest_event, r.longest_typing);
        if (one) {
          // Alone, the keys that took the window's thread long, to look at in a profile.
          for (std::size_t i = 0; i < r.cpu.size(); ++i)
            if (r.cpu[i] > 10) std::printf("       key %zu: %.1f ms CPU, %.1f ms\n", i, r.cpu[i], r.keys[i]);
        }
        if (!help) off = r;
        else if (!one) {
          // The same key typed with help on and off: how much longer it took.
          std::vector<double> more;
          for (std::size_t i = 0; i < r.keys.size() && i < off.keys.size(); ++i) more.push_back(r.keys[i] - off.keys[i]);
          std::sort(more.begin(), more.end());
          std::printf("       the same key, on minus off: median %+.2f ms, 90%% %+.2f ms, most %+.2f ms; keys more "
                      "than 16 ms longer: %zu of %zu\n",
                      more[more.size() / 2], more[more.size() * 9 / 10], more.back(),
                      static_cast<std::size_t>(std::count_if(more.begin(), more.end(), [](double d) { return d > 16; })),
                      more.size());
          // The same in CPU time of the window's thread, which other programs' load leaves alone.
          std::vector<double> cpu;
          for (std::size_t i = 0; i < r.cpu.size() && i < off.cpu.size(); ++i) cpu.push_back(r.cpu[i] - off.cpu[i]);
          std::sort(cpu.begin(), cpu.end());
          // The keys that took more than 16 ms longer, by their place in the markup.
          for (std::size_t i = 0; i < r.cpu.size() && i < off.cpu.size(); ++i)
            if (r.cpu[i] - off.cpu[i] > 16) std::printf("       key %zu: %.1f ms against %.1f ms\n", i, r.cpu[i], off.cpu[i]);
          std::vector<double> on_cpu = r.cpu, off_cpu = off.cpu;
          std::sort(on_cpu.begin(), on_cpu.end());
          std::sort(off_cpu.begin(), off_cpu.end());
          std::printf("       CPU time per key: off median %.2f ms, longest %.2f ms; on median %.2f ms, longest %.2f "
                      "ms; on minus off: median %+.2f ms, 90%% %+.2f ms, most %+.2f ms; over 16 ms more: %zu\n",
                      off_cpu[off_cpu.size() / 2], off_cpu.back(), on_cpu[on_cpu.size() / 2], on_cpu.back(),
                      cpu[cpu.size() / 2], cpu[cpu.size() * 9 / 10], cpu.back(),
                      static_cast<std::size_t>(std::count_if(cpu.begin(), cpu.end(), [](double d) { return d > 16; })));
        }
      }
    }
    return 0;
  });
}
