#pragma once
// The browser engine under the pane: wxWebView on WebKitGTK. What the
// toolkit's wrapper does not pass on is taken from the engine's own side here.
#include <functional>

class wxWebView;

namespace preview {

// What the first view of the engine needs made, and what every view after it
// shares, in parts that can each run on their own ahead of it, so that none
// blocks the window long: `part` from 0 to kEngineParts - 1. A part made
// already costs nothing.
constexpr int kEngineParts = 2;
void PrepareEngine(int part);

// Tells `ended` each time the process that runs `view`'s page ends (killed,
// crashed, over its memory limit), for as long as this object lives; the view
// then stays blank until it loads again, which starts another process.
// `ended` runs inside the engine's own notice: it should only take note.
class ProcessWatch {
 public:
  ProcessWatch(wxWebView* view, std::function<void()> ended);
  ~ProcessWatch();
  ProcessWatch(const ProcessWatch&) = delete;
  ProcessWatch& operator=(const ProcessWatch&) = delete;

 private:
  static void Ended(void* web_view, int reason, void* self);

  void* web_view_;  // the engine's own object, which the view holds
  unsigned long handler_ = 0;
  std::function<void()> ended_;
};

}  // namespace preview
