#include "app/zelto_app.h"

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <wx/log.h>

#include "app/document_commands.h"
#include "app/main_form.h"
#include "app/out_of_memory.h"
#include "app/recovery_wiring.h"
#include "forms/forms.h"
#include "recovery/copy_store.h"

void UseDesktopLanguage(wxLocale& locale) {
  // A language whose locale is not installed keeps the English captions,
  // without a warning box.
  wxLogNull quiet;
  locale.Init(wxLANGUAGE_DEFAULT);
  // Numbers keep the decimal point whatever the desktop's language.
  std::setlocale(LC_NUMERIC, "C");
}

bool ZeltoApp::Initialize(int& argc, wxChar** argv) {
  // No window of zelto's draws with OpenGL, yet GDK, on a display where no
  // program has done so before, loads the GL drivers (LLVM among them: some
  // 50 MiB, and a good part of the start) only to choose among its visuals.
  // Told so, it does not. A user's own GDK_GL stands, and the programs
  // zelto starts get the environment as it was.
  const bool own = !std::getenv("GDK_GL");
  if (own) setenv("GDK_GL", "disable", 1);
  const bool done = wxApp::Initialize(argc, argv);
  if (own) unsetenv("GDK_GL");
  return done;
}

bool ZeltoApp::OnInit() {
  UseDesktopLanguage(locale_);
  LoadForms();
  auto* form = new TForm1();
  SetTopWindow(form);
  form->Show();
  form->Recovery().Start(recovery::DefaultFolder());
  // `zelto FILE` opens FILE as Open does; once the window is up, so that an
  // error box about it has a window to stand over. Then texts left unsaved
  // by an earlier run are offered.
  std::optional<std::string> path;
  if (argc > 1) path = std::string(argv[1].fn_str());
  form->CallAfter([form, path] {
    if (path) form->Documents().OpenFile(*path);
    form->Recovery().OfferLeftCopies();
  });
  return true;
}

bool ZeltoApp::OnExceptionInMainLoop() {
  // Whatever a command throws, the window and the unsaved text stay.
  ReportCommandFailure();
  return true;
}
