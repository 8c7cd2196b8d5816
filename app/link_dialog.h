#pragma once
// The link dialog (module ulink): fields for a link's address, kind, target
// window, text and tooltip. It does nothing with them yet; its buttons do
// nothing either, so it closes only from its title bar.
#include <wx/dialog.h>

class wxButton;
class wxComboBox;
class wxTextCtrl;

class TfLink : public wxDialog {
 public:
  explicit TfLink(wxWindow* owner);

  wxTextCtrl* Edit1;      // address
  wxComboBox* ComboBox1;  // kind
  wxComboBox* ComboBox2;  // target window
  wxTextCtrl* Edit2;      // text
  wxTextCtrl* Edit3;      // tooltip
  wxButton* Button1;      // "Вставить"
  wxButton* Button2;      // "Отмена"

 private:
  void FetchControls();
};
