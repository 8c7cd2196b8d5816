// The browser engine's module: the only code that links the toolkit's web
// view, and through it WebKit. See preview/engine.h.
#include <webkit2/webkit2.h>
#include <wx/webview.h>

#include "preview/engine.h"

namespace {

wxWebView* Make(wxWindow* parent) {
  if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) return nullptr;
  return wxWebView::New(parent, wxID_ANY);
}

// The first engine's context takes the longest of its making; made ahead,
// the engine itself comes quicker.
void Prepare() { webkit_web_context_get_default(); }

}  // namespace

extern "C" __attribute__((visibility("default"))) const preview::EngineModule* zelto_engine_module() {
  static const preview::EngineModule module{Make, wxEVT_WEBVIEW_LOADED, Prepare};
  return &module;
}
