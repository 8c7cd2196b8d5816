#pragma once
// The engine's page process, which the toolkit's wrapper does not tell of:
// watched through the engine's own signal, which needs no WebKit symbol.
#include <functional>

class wxWebView;

namespace preview {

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
