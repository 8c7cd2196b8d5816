#pragma once
// The browser engine under the pane: wxWebView on WebKitGTK. What the
// toolkit's wrapper does not pass on is taken from the engine's own side here.
#include <functional>

class wxWebView;

namespace preview {

// Makes what every view of the engine shares (its web context), so that the
// first view takes less at once. Does nothing the second time.
void PrepareEngine();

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
