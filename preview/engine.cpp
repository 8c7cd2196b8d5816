#include "preview/engine.h"

#include <utility>
#include <webkit2/webkit2.h>
#include <wx/webview.h>

namespace preview {

void PrepareEngine(int part) {
  switch (part) {
    case 0:
      webkit_web_context_get_default();
      break;
    case 1: {
      // A view takes files dropped on it: the toolkit asks the desktop's file
      // portal about them the first time, over the session bus it connects
      // to then, and waits for both.
      GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
      gtk_target_list_add_uri_targets(targets, 0);
      gtk_target_list_unref(targets);
      break;
    }
  }
}

ProcessWatch::ProcessWatch(wxWebView* view, std::function<void()> ended)
    : web_view_(view->GetNativeBackend()), ended_(std::move(ended)) {
  handler_ = g_signal_connect(web_view_, "web-process-terminated", G_CALLBACK(&ProcessWatch::Ended), this);
}

ProcessWatch::~ProcessWatch() { g_signal_handler_disconnect(web_view_, handler_); }

void ProcessWatch::Ended(void*, int, void* self) { static_cast<ProcessWatch*>(self)->ended_(); }

}  // namespace preview
