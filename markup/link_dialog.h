#pragma once
// The link dialog (module ulink): a link's address, kind, target window, text
// and tooltip, put into the main editor as <a href=…>text</a> in place of its
// selection. Made once by the main window and kept: the kind and the target
// stay as last chosen, the rest is filled anew from the selection at each
// showing.
#include <string>
#include <wx/dialog.h>

#include "markup/link.h"

class Editor;
class wxButton;
class wxChoice;
class wxComboBox;
class wxCommandEvent;
class wxKeyEvent;
class wxShowEvent;
class wxTextCtrl;

class TfLink : public wxDialog {
 public:
  TfLink(wxWindow* owner, Editor& main_editor);

  wxTextCtrl* Edit1;      // address
  wxChoice* ComboBox1;    // kind, as markup::kLinkKinds lists them
  wxComboBox* ComboBox2;  // target window, as markup::kLinkTargets lists them, or a name typed in
  wxTextCtrl* Edit2;      // text
  wxTextCtrl* Edit3;      // tooltip
  wxButton* Button1;      // "Вставить": also Enter in any field
  wxButton* Button2;      // "Отмена"

  void Button1Click();  // the link in place of the main editor's selection, then close
  void Button2Click();  // close
  void Edit1Change(wxCommandEvent& event);
  void FormShow(wxShowEvent& event);

  markup::LinkKind Kind() const;
  void SetKind(markup::LinkKind kind);

 private:
  void FetchControls();
  void BindHandlers();
  // "Вставить" only with an address.
  void EnableInsert();
  // Enter in a field inserts at once, before any key typed after it; Tab
  // goes from field to field, past the target list's arrow.
  void OnKey(wxKeyEvent& event);
  void MoveFocus(bool forward);

  Editor& main_editor_;
  // The bytes behind what "text" showed when it was filled: the selection's
  // own, which go in while the field is left as it was, so that bytes the
  // field cannot show pass unchanged.
  std::string text_bytes_;
  wxString text_shown_;
};
