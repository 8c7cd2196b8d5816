#pragma once
// The about box: four labels, closed with its title bar's close button.
#include <wx/dialog.h>

class wxStaticText;

class TForm2 : public wxDialog {
 public:
  explicit TForm2(wxWindow* owner);

  wxStaticText* Label1;  // program and version
  wxStaticText* Label2;  // "автор:"
  wxStaticText* Label3;  // the author
  wxStaticText* Label4;  // the web address, drawn as a link that leads nowhere

 private:
  void FetchControls();
};
