// The browser engine's first start, part by part, as the preview pane runs
// it: each part alone on the window's thread (wall time and this thread's CPU
// time), then the events it leaves, one by one, until none comes for a while.
// A second view after the first shows what is made once per process.
//
//   engine_start_bench FILE      (under X: bash bench/preview/engine_start.sh)
#include <cstdio>
#include <functional>
#include <string>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/webview.h>

#include "bench/support/bench_gui.h"
#include "preview/base.h"
#include "preview/engine.h"

namespace {

using bench::Clock;
using bench::HandleOne;
using bench::Ms;

// Events until `done` holds and none has come for 300 ms; the longest of them.
Clock::duration Drain(const std::function<bool()>& done) {
  Clock::duration longest{};
  Clock::time_point last = Clock::now();
  const Clock::time_point start = Clock::now();
  while (Clock::now() - start < std::chrono::seconds(60)) {
    const Clock::duration took = HandleOne();
    if (took > Clock::duration::zero()) last = Clock::now();
    longest = std::max(longest, took);
    if (done() && Clock::now() - last > std::chrono::milliseconds(300)) break;
  }
  return longest;
}

void Part(const char* name, const std::function<void()>& part, const std::function<bool()>& done = [] { return true; }) {
  const double cpu = bench::ThreadCpuMs();
  const Clock::time_point before = Clock::now();
  part();
  const double wall = Ms(Clock::now() - before);
  const double own_cpu = bench::ThreadCpuMs() - cpu;
  const Clock::time_point after = Clock::now();
  const Clock::duration longest = Drain(done);
  std::printf("%-34s %7.1f ms (CPU %6.1f ms); then %6.0f ms of events, longest %6.1f ms\n", name, wall, own_cpu,
              Ms(Clock::now() - after), Ms(longest));
}

// One view made in `frame`, shown, and `url` loaded into it.
void Start(wxFrame* frame, const std::string& url, const char* which) {
  auto* holder = new wxPanel(frame);
  holder->Hide();
  holder->SetSizer(new wxBoxSizer(wxVERTICAL));
  frame->GetSizer()->Add(holder, 1, wxEXPAND);
  wxWebView* view = nullptr;
  bool loaded = false;
  std::printf("-- %s view\n", which);
  Part("view made (wxWebView::New)", [&] {
    view = preview::NewEngine(holder);
    holder->GetSizer()->Add(view, 1, wxEXPAND);
    view->Bind(wxEventTypeTag<wxWebViewEvent>(preview::EngineLoadedEvent()), [&](wxWebViewEvent& e) { loaded = loaded || e.GetURL() == url; });
  });
  Part("view shown (realized, mapped)", [&] {
    holder->Show();
    frame->Layout();
  });
  Part("page loaded", [&] { view->LoadURL(wxString::FromUTF8(url)); }, [&] { return loaded; });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: engine_start_bench FILE\n");
    return 2;
  }
  const std::string url = preview::FileUrl(argv[1]);
  return bench::RunGui(argc, argv, {}, [&] {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "engine", wxDefaultPosition, wxSize(1000, 700));
    frame->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    frame->Show();
    bench::Settle();
    for (int part = 0; part < preview::kEngineParts; ++part)
      Part(("prepared, part " + std::to_string(part)).c_str(), [part] { preview::PrepareEngine(part); });
    Start(frame, url, "first");
    Start(frame, url, "second");
    frame->Destroy();
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
    return 0;
  });
}
