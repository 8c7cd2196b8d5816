/*
 * Asks which of the left copies to restore, delete or keep. Prepare fills the list and clears the
 * last answer, so it has to come before each showing; the button handlers then work on copies_
 * through the selected row and end the dialog. Only Button1Click sets chosen_, so every other way
 * out leaves it empty.
 */
#include "recovery/recovery_dialog.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "platform/kept_dialog.h"

TfRecovery::TfRecovery(wxWindow* owner) {
  wxXmlResource::Get()->LoadDialog(this, owner, "TfRecovery");
  // The controls exist only once the resource is loaded, and BindHandlers uses the pointers
  // fetched here.
  FetchControls();
  BindHandlers();
}

void TfRecovery::FetchControls() {
  Label1 = XRCCTRL(*this, "Label1", wxStaticText);
  List1 = XRCCTRL(*this, "List1", wxListBox);
  Message = XRCCTRL(*this, "Message", wxStaticText);
  Button1 = XRCCTRL(*this, "Button1", wxButton);
  Button2 = XRCCTRL(*this, "Button2", wxButton);
  Button3 = XRCCTRL(*this, "Button3", wxButton);
}

void TfRecovery::BindHandlers() {
  static const keptdialog::Click<TfRecovery> kClicks[] = {
      {&TfRecovery::Button1, &TfRecovery::Button1Click},
      {&TfRecovery::Button2, &TfRecovery::Button2Click},
      {&TfRecovery::Button3, &TfRecovery::Button3Click},
  };
  keptdialog::BindClicks(*this, kClicks);
  // Enter on the list, or a double click, restores the copy it is on.
  List1->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Button1Click(); });
  keptdialog::CancelWith(*this, Button3);
  keptdialog::FocusOnShow(*this, [this] { List1->SetFocus(); });
}

void TfRecovery::Prepare(std::vector<recovery::LeftCopy> copies, Remover remove) {
  copies_ = std::move(copies);
  remove_ = std::move(remove);
  chosen_.reset();
  Message->SetLabel(" ");
  ShowCopies();
}

void TfRecovery::ShowCopies() {
  Label1->SetLabel(wxString::FromUTF8(copies_.size() == 1
                                          ? "После прошлого запуска zelto остался несохранённый текст:"
                                          : "После прошлого запуска zelto остались несохранённые тексты:"));
  wxArrayString rows;
  // One row for each copy in the same order: the handlers use a row's number as an index into
  // copies_.
  for (const recovery::LeftCopy& copy : copies_) rows.Add(wxString::FromUTF8(recovery::Describe(copy)));
  List1->Set(rows);
  if (!copies_.empty()) List1->SetSelection(0);
  Button1->Enable(!copies_.empty());
  Button2->Enable(!copies_.empty());
  GetSizer()->Fit(this);
}

void TfRecovery::Button1Click() {
  const int at = List1->GetSelection();
  if (at == wxNOT_FOUND) return;
  chosen_ = copies_[static_cast<std::size_t>(at)];
  keptdialog::End(*this, wxID_OK);
}

void TfRecovery::Button2Click() {
  const int at = List1->GetSelection();
  if (at == wxNOT_FOUND) return;
  const auto copy = copies_.begin() + at;
  // Without a remover the copy only leaves the list. When the remover fails, the row stays, so the
  // user can try again or choose another.
  if (remove_ && !remove_(*copy)) {
    Message->SetLabel(wxString::FromUTF8("Не удалось удалить " + copy->path));
    GetSizer()->Fit(this);
    return;
  }
  // This invalidates the iterator, so its path is not to be used from here on.
  copies_.erase(copy);
  Message->SetLabel(" ");
  if (copies_.empty()) {
    keptdialog::End(*this, wxID_CANCEL);
    return;
  }
  ShowCopies();
  // ShowCopies has put the selection on row 0. The row that moved up into the gap is selected
  // instead, or the new last one: with three rows, deleting row 2 gives min(2, 1) = 1.
  List1->SetSelection(std::min<int>(at, static_cast<int>(copies_.size()) - 1));
  List1->SetFocus();
}

void TfRecovery::Button3Click() { keptdialog::End(*this, wxID_CANCEL); }
