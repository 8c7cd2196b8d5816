#pragma once
// The question at start about texts an earlier zelto left unsaved: each copy
// by its name, time and size; the one chosen is restored (the default, so
// Enter restores), deleted (the rest stay listed), or all are left for later.
#include <functional>
#include <optional>
#include <vector>
#include <wx/dialog.h>

#include "recovery/copy_store.h"

class wxButton;
class wxListBox;
class wxStaticText;

class TfRecovery : public wxDialog {
 public:
  explicit TfRecovery(wxWindow* owner);

  // Readies the dialog for `copies`, the first of them chosen; it is then
  // shown modally. `remove` deletes a copy and says whether it is gone.
  using Remover = std::function<bool(const recovery::LeftCopy& copy)>;
  void Prepare(std::vector<recovery::LeftCopy> copies, Remover remove);
  // The copy to restore, chosen at the last showing; none when the answer was
  // "later" or every copy was deleted.
  const std::optional<recovery::LeftCopy>& Chosen() const { return chosen_; }

  wxStaticText* Label1;   // "... остался несохранённый текст:"
  wxListBox* List1;       // the copies
  wxStaticText* Message;  // a copy that could not be deleted
  wxButton* Button1;      // "Восстановить"
  wxButton* Button2;      // "Удалить"
  wxButton* Button3;      // "Позже"

 private:
  void FetchControls();
  void BindHandlers();
  void ShowCopies();
  void Button1Click();
  void Button2Click();
  void Button3Click();

  std::vector<recovery::LeftCopy> copies_;
  Remover remove_;
  std::optional<recovery::LeftCopy> chosen_;
};
