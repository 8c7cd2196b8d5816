#include "app/main_form.h"

TForm1::TForm1() : wxFrame(nullptr, wxID_ANY, "zelto - html editor") {}
