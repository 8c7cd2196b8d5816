#include "platform/kept_dialog.h"

#include <utility>
#include <wx/button.h>
#include <wx/dialog.h>

namespace keptdialog {

void End(wxDialog& dialog, int result) {
  if (dialog.IsModal()) dialog.EndModal(result);
  else dialog.Hide();
}

void CancelWith(wxDialog& dialog, wxButton* cancel) {
  dialog.SetEscapeId(cancel->GetId());
  dialog.Bind(wxEVT_CLOSE_WINDOW, [cancel](wxCloseEvent&) {
    wxCommandEvent click(wxEVT_BUTTON, cancel->GetId());
    click.SetEventObject(cancel);
    cancel->ProcessWindowEvent(click);
  });
}

void FocusOnShow(wxDialog& dialog, std::function<void()> focus) {
  dialog.Bind(wxEVT_SHOW, [&dialog, focus = std::move(focus)](wxShowEvent& e) {
    e.Skip();
    if (e.IsShown()) dialog.CallAfter(focus);
  });
}

void FocusAfterHide(wxDialog& dialog, std::function<void()> focus) {
  dialog.Bind(wxEVT_SHOW, [&dialog, focus = std::move(focus)](wxShowEvent& e) {
    e.Skip();
    if (!e.IsShown()) dialog.CallAfter(focus);
  });
}

void BindClick(wxButton* button, std::function<void()> handler) {
  button->Bind(wxEVT_BUTTON, [handler = std::move(handler)](wxCommandEvent&) { handler(); });
}

}  // namespace keptdialog
