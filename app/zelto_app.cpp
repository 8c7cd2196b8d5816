#include "app/zelto_app.h"

#include <string>

#include "app/document_commands.h"
#include "app/main_form.h"
#include "forms/forms.h"

bool ZeltoApp::OnInit() {
  LoadForms();
  auto* form = new TForm1();
  SetTopWindow(form);
  form->Show();
  // `zelto FILE` opens FILE as Open does; once the window is up, so that an
  // error box about it has a window to stand over.
  if (argc > 1) {
    const std::string path(argv[1].fn_str());
    form->CallAfter([form, path] { form->Documents().OpenFile(path); });
  }
  return true;
}
