#include "app/link_dialog.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

TfLink::TfLink(wxWindow* owner) {
  wxXmlResource::Get()->LoadDialog(this, owner, "TfLink");
  FetchControls();
  // Their ids are no standard ones, so the dialog does not close on them.
}

void TfLink::FetchControls() {
  Edit1 = XRCCTRL(*this, "Edit1", wxTextCtrl);
  ComboBox1 = XRCCTRL(*this, "ComboBox1", wxComboBox);
  ComboBox2 = XRCCTRL(*this, "ComboBox2", wxComboBox);
  Edit2 = XRCCTRL(*this, "Edit2", wxTextCtrl);
  Edit3 = XRCCTRL(*this, "Edit3", wxTextCtrl);
  Button1 = XRCCTRL(*this, "Button1", wxButton);
  Button2 = XRCCTRL(*this, "Button2", wxButton);
}
