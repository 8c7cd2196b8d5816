/*
 * Ties a signal of the view's native object to a stored callback from construction to destruction,
 * with the watch itself as user data.
 */
#include "preview/engine_process.h"

#include <utility>
#include <glib-object.h>
#include <wx/webview.h>

namespace preview {

ProcessWatch::ProcessWatch(wxWebView* view, std::function<void()> ended)
    : web_view_(view->GetNativeBackend()), ended_(std::move(ended)) {
  handler_ = g_signal_connect(web_view_, "web-process-terminated", G_CALLBACK(&ProcessWatch::Ended), this);
}

// No reference is held, so the view must outlive the watch.
ProcessWatch::~ProcessWatch() { g_signal_handler_disconnect(web_view_, handler_); }

void ProcessWatch::Ended(void*, int, void* self) { static_cast<ProcessWatch*>(self)->ended_(); }

}  // namespace preview
