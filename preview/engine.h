#pragma once
// The browser engine behind the preview pane. It lives in a module of its own
// (engine_module.cpp), loaded the first time an engine is asked for: WebKit
// and the libraries under it are most of what the program would otherwise
// load and keep in memory at every start, for a pane that is often never shown.
#include <wx/event.h>

class wxWebView;
class wxWindow;

namespace preview {

// A new engine inside `parent`; null when the module or the engine cannot be
// loaded on this machine.
wxWebView* NewEngine(wxWindow* parent);
// What the first engine needs made, and what every engine after it shares, in
// parts that can each run on their own ahead of it, so that none blocks the
// window long: `part` from 0 to kEngineParts - 1 (the module loaded, the
// engine's shared context, the desktop's file portal asked). A part made
// already costs nothing.
constexpr int kEngineParts = 3;
void PrepareEngine(int part);

// The event type an engine sends once a page has loaded (wxEVT_WEBVIEW_LOADED
// of the module's toolkit library); wxEVT_NULL without the module.
wxEventType EngineLoadedEvent();

// What the module gives, under the name kModuleEntry.
struct EngineModule {
  wxWebView* (*make)(wxWindow* parent);  // null when no engine can run here
  wxEventType loaded;
  void (*prepare)();  // makes the context every engine of the process shares
};
using EngineModuleEntry = const EngineModule* (*)();
inline constexpr const char* kModuleEntry = "zelto_engine_module";
// The module's file name; it is looked for in the library folder it is
// installed in, then beside the program (the build tree), then where the
// dynamic linker looks for the program's own libraries.
inline constexpr const char* kModuleFile = "zelto-webview.so";

}  // namespace preview
