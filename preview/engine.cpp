#include "preview/engine.h"

#include <dlfcn.h>
#include <gtk/gtk.h>
#include <string>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#ifndef ZELTO_ENGINE_DIR
#define ZELTO_ENGINE_DIR "."
#endif

namespace preview {
namespace {

// The module's entry; null when `name` is no such module. Found modules stay
// loaded for the life of the process: their windows and threads live on.
const EngineModule* Open(const std::string& name) {
  void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  auto entry = reinterpret_cast<EngineModuleEntry>(::dlsym(handle, kModuleEntry));
  if (!entry) {
    ::dlclose(handle);
    return nullptr;
  }
  return entry();
}

const EngineModule* Load() {
  const std::string bin = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath().utf8_string();
  for (const std::string& dir : {bin + "/" + ZELTO_ENGINE_DIR, bin}) {
    const std::string path = dir + "/" + kModuleFile;
    if (!wxFileName::FileExists(wxString::FromUTF8(path))) continue;
    if (const EngineModule* module = Open(path)) return module;
  }
  // A program linked with the module (tests) finds it in its own library path.
  return Open(kModuleFile);
}

const EngineModule* Module() {
  static const EngineModule* const module = Load();
  return module;
}

}  // namespace

void PrepareEngine(int part) {
  switch (part) {
    case 0:
      Module();
      break;
    case 1:
      if (Module()) Module()->prepare();
      break;
    case 2: {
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

wxWebView* NewEngine(wxWindow* parent) { return Module() ? Module()->make(parent) : nullptr; }

wxEventType EngineLoadedEvent() { return Module() ? Module()->loaded : wxEVT_NULL; }

}  // namespace preview
