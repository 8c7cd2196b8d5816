#include "platform/kept_dialog.h"

#include <memory>
#include <utility>
#include <wx/button.h>
#include <wx/dialog.h>

#include "platform/typed_ahead.h"

namespace keptdialog {

void End(wxDialog& dialog, int result) {
  // Keys typed right after the key that closed it belong to its owner.
  typedahead::FollowClosedDialogs();
  typedahead::HandKeysToOwner(dialog);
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
  auto typed = std::make_shared<bool>(false);
  dialog.Bind(wxEVT_CHAR_HOOK, [typed](wxKeyEvent& e) {
    *typed = true;
    e.Skip();
  });
  dialog.Bind(wxEVT_SHOW, [&dialog, focus = std::move(focus), typed](wxShowEvent& e) {
    e.Skip();
    if (!e.IsShown()) return;
    *typed = false;
    // Once it is up: until then the toolkit keeps the focus to itself. Keys
    // typed meanwhile went to the control that had it, and stay as typed
    // rather than being selected and overwritten; nor does a dialog that
    // closed before then take the focus.
    dialog.CallAfter([&dialog, focus, typed] {
      if (!*typed && dialog.IsShown()) focus();
    });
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
