#pragma once
#include <wx/app.h>
#include <wx/intl.h>

class ZeltoApp : public wxApp {
 public:
  bool Initialize(int& argc, wxChar** argv) override;
  bool OnInit() override;
  // A command that fails (out of memory or any other exception) is
  // reported, and the program goes on.
  bool OnExceptionInMainLoop() override;

 private:
  wxLocale locale_;
};
wxDECLARE_APP(ZeltoApp);

// Sets the locale from the environment, so that the toolkit's own captions
// (stock buttons, file choosers) follow the desktop's language; `locale` must
// outlive every window.
void UseDesktopLanguage(wxLocale& locale);
