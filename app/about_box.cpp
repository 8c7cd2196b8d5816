#include "app/about_box.h"

#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

TForm2::TForm2(wxWindow* owner) {
  wxXmlResource::Get()->LoadDialog(this, owner, "TForm2");
  Label1 = XRCCTRL(*this, "Label1", wxStaticText);
  Label2 = XRCCTRL(*this, "Label2", wxStaticText);
  Label3 = XRCCTRL(*this, "Label3", wxStaticText);
  Label4 = XRCCTRL(*this, "Label4", wxStaticText);
  // A label takes its size before the form's font is set on it: bold text
  // would be cut without this.
  for (wxStaticText* label : {Label1, Label2, Label3, Label4}) {
    const wxSize text = label->GetTextExtent(label->GetLabel());
    wxSize size = label->GetSize();
    size.IncTo(text);
    label->SetSize(size);
  }
  // The labels sit at fixed places; without a sizer the form's size is ours to give.
  SetClientSize(330, 45);
}
