#include "app/zelto_app.h"

#include "app/main_form.h"
#include "forms/forms.h"

bool ZeltoApp::OnInit() {
  LoadForms();
  auto* form = new TForm1();
  SetTopWindow(form);
  form->Show();
  return true;
}
