#pragma once
// What every dialog of ours does alike: it loads itself, fetches its controls
// in FetchControls, binds its handlers (named as the form names them) in one
// BindHandlers block, and is ended, cancelled and focused through these.
#include <cstddef>
#include <functional>

class wxButton;
class wxDialog;

namespace keptdialog {

// Ends a modal showing with `result`, or hides a dialog shown without one; the
// dialog is kept for the next showing either way.
void End(wxDialog& dialog, int result);

// Escape and the close box both press `cancel`.
void CancelWith(wxDialog& dialog, wxButton* cancel);

// `focus` runs once the dialog is up, unless keys came meanwhile: until then
// the toolkit gives the focus to the first control that takes one, and keys
// typed ahead must not be selected and overwritten.
void FocusOnShow(wxDialog& dialog, std::function<void()> focus);

// `focus` runs once the dialog is down and its owner takes input again, for a
// dialog whose work goes on in its owner.
void FocusAfterHide(wxDialog& dialog, std::function<void()> focus);

// A button of the form and the handler its click runs.
template <class Form>
struct Click {
  wxButton* Form::*button;
  void (Form::*handler)();
};

void BindClick(wxButton* button, std::function<void()> handler);

template <class Form, std::size_t N>
void BindClicks(Form& form, const Click<Form> (&clicks)[N]) {
  for (const Click<Form>& c : clicks) {
    void (Form::*handler)() = c.handler;
    BindClick(form.*c.button, [&form, handler] { (form.*handler)(); });
  }
}

}  // namespace keptdialog
