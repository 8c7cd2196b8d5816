#pragma once
#include <wx/frame.h>

// The main window (placeholder until its form is laid out).
class TForm1 : public wxFrame {
 public:
  TForm1();
};
