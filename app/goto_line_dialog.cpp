/*
 * Turns what is typed in the field into a line number the caller collects afterwards through
 * Chosen(). The constructor loads the form, looks up its controls and binds the handlers once;
 * Prepare must then run before each showing, since it sets the upper limit that Button1Click
 * checks against. A refused entry leaves the dialog open.
 */
#include "app/goto_line_dialog.h"

#include <cstdint>
#include <optional>
#include <string>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "platform/fit_form.h"
#include "platform/kept_dialog.h"

namespace {

// The number in `text` (spaces around it allowed): nothing when it is no
// number, and a number past any line (SIZE_MAX) when it has too many digits.
std::optional<std::size_t> LineNumber(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const std::size_t last = text.find_last_not_of(' ');
  std::size_t n = 0;
  for (std::size_t i = first; i <= last; ++i) {
    // Signs and inner spaces are refused too: " 12 " gives 12, but "1 2" gives nothing.
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // Once n passes 1'000'000'000 a further digit pins it at SIZE_MAX, where it stays instead of
    // wrapping round to a small, valid-looking line.
    n = n > 1'000'000'000 ? SIZE_MAX : n * 10 + static_cast<std::size_t>(text[i] - '0');
  }
  return n;
}

}  // namespace

TfGoToLine::TfGoToLine(wxWindow* owner) {
  wxXmlResource::Get()->LoadDialog(this, owner, "TfGoToLine");
  FetchControls();
  // Must follow FetchControls, as it uses Edit1 and the buttons.
  BindHandlers();
}

void TfGoToLine::FetchControls() {
  Label1 = XRCCTRL(*this, "Label1", wxStaticText);
  Edit1 = XRCCTRL(*this, "Edit1", wxTextCtrl);
  Message = XRCCTRL(*this, "Message", wxStaticText);
  Button1 = XRCCTRL(*this, "Button1", wxButton);
  Button2 = XRCCTRL(*this, "Button2", wxButton);
}

void TfGoToLine::BindHandlers() {
  static const keptdialog::Click<TfGoToLine> kClicks[] = {
      {&TfGoToLine::Button1, &TfGoToLine::Button1Click},
      {&TfGoToLine::Button2, &TfGoToLine::Button2Click},
  };
  keptdialog::BindClicks(*this, kClicks);
  // The event arrives only if the form gives the field wxTE_PROCESS_ENTER.
  Edit1->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Button1Click(); });
  keptdialog::CancelWith(*this, Button2);
  keptdialog::FocusOnShow(*this, [this] {
    Edit1->SetFocus();
    Edit1->SelectAll();
  });
}

void TfGoToLine::Prepare(std::size_t lines, std::size_t current) {
  lines_ = lines;
  // Cancelling leaves this 0, so an earlier choice is not taken again.
  chosen_ = 0;
  Label1->SetLabel(wxString::FromUTF8("Номер строки (1–" + std::to_string(lines) + "):"));
  Edit1->ChangeValue(std::to_string(current));
  Message->SetLabel(" ");
  fitform::FitToControls(this);
}

void TfGoToLine::Button1Click() {
  const std::string text = Edit1->GetValue().utf8_string();
  const std::optional<std::size_t> n = LineNumber(text);
  // With 120 lines, "0" and "121" are numbers out of range, while "12a" is no number; the message
  // differs.
  if (!n || *n < 1 || *n > lines_) {
    const std::string range = "от 1 до " + std::to_string(lines_);
    Message->SetLabel(wxString::FromUTF8(n ? "Нет такой строки: можно " + range : "Нужно число " + range));
    fitform::FitToControls(this);
    Edit1->SetFocus();
    Edit1->SelectAll();
    return;
  }
  chosen_ = *n;
  keptdialog::End(*this, wxID_OK);
}

void TfGoToLine::Button2Click() { keptdialog::End(*this, wxID_CANCEL); }
