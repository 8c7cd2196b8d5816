#pragma once
#include <wx/app.h>

class ZeltoApp : public wxApp {
 public:
  bool OnInit() override;
};
wxDECLARE_APP(ZeltoApp);
