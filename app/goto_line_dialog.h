#pragma once
// Go to line: asks for a line number between 1 and the number of lines, and
// refuses anything else in place, with a message under the field.
#include <cstddef>
#include <wx/dialog.h>

class wxButton;
class wxStaticText;
class wxTextCtrl;

class TfGoToLine : public wxDialog {
 public:
  explicit TfGoToLine(wxWindow* owner);

  // Readies the dialog for a text of `lines` lines, the field holding
  // `current`; it is then shown modally.
  void Prepare(std::size_t lines, std::size_t current);
  // The line chosen at the last showing, or 0 when it was cancelled.
  std::size_t Chosen() const { return chosen_; }

  wxStaticText* Label1;   // "Номер строки (1–N):"
  wxTextCtrl* Edit1;      // the number
  wxStaticText* Message;  // why a number was refused
  wxButton* Button1;      // "Перейти"
  wxButton* Button2;      // "Отмена"

 private:
  void FetchControls();
  void BindHandlers();
  void Button1Click();
  void Button2Click();

  std::size_t lines_ = 0;
  std::size_t chosen_ = 0;
};
