#include "platform/browser.h"

#include <utility>
#include <wx/log.h>
#include <wx/utils.h>

namespace browser {

namespace {
Launcher& Installed() {
  static Launcher launcher;
  return launcher;
}
}  // namespace

bool Open(const std::string& url) {
  if (Installed()) return Installed()(url);
  wxLogNull quiet;
  return wxLaunchDefaultBrowser(wxString::FromUTF8(url));
}

void SetLauncher(Launcher launcher) { Installed() = std::move(launcher); }

}  // namespace browser
