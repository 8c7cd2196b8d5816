#include "platform/browser.h"

#include <gio/gio.h>
#include <utility>

namespace browser {

namespace {
Launcher& Installed() {
  static Launcher launcher;
  return launcher;
}

// The program the desktop opens web addresses with. The program for HTML
// files (what xdg-open and the toolkit's own launcher pick for a file: URL)
// is often an editor, zelto even.
bool OpenInWebBrowser(const std::string& url) {
  GAppInfo* app = g_app_info_get_default_for_uri_scheme("https");
  if (!app) return false;
  GList uris{const_cast<char*>(url.c_str()), nullptr, nullptr};
  GError* error = nullptr;  // the caller says it in its own words
  const bool started = g_app_info_launch_uris(app, &uris, nullptr, &error);
  if (error) g_error_free(error);
  g_object_unref(app);
  return started;
}
}  // namespace

bool Open(const std::string& url) {
  if (Installed()) return Installed()(url);
  return OpenInWebBrowser(url);
}

void SetLauncher(Launcher launcher) { Installed() = std::move(launcher); }

}  // namespace browser
