#include "app/about_box.h"

#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "platform/fit_form.h"

TForm2::TForm2(wxWindow* owner) {
  wxXmlResource::Get()->LoadDialog(this, owner, "TForm2");
  FetchControls();
  for (wxStaticText* label : {Label1, Label2, Label3, Label4}) fitform::GrowToText(label);
  // The labels sit at fixed places; without a sizer the form's size is ours to give.
  SetClientSize(330, 45);
}

void TForm2::FetchControls() {
  Label1 = XRCCTRL(*this, "Label1", wxStaticText);
  Label2 = XRCCTRL(*this, "Label2", wxStaticText);
  Label3 = XRCCTRL(*this, "Label3", wxStaticText);
  Label4 = XRCCTRL(*this, "Label4", wxStaticText);
}
