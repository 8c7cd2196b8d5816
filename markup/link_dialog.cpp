/*
 * Fills a link form from the main editor's selection at each showing and puts the finished markup
 * back in its place. The constructor loads the window, finds its controls and fills the lists,
 * then binds the handlers. FormShow sorts the selection into address or text and keeps its bytes
 * beside the string shown; Button1Click compares that string with the field to choose what goes
 * in. The kind list's row numbers are indexes into kLinkKinds, so both must keep one order.
 */
#include "markup/link_dialog.h"

#include <iterator>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "platform/editor.h"
#include "platform/fit_form.h"
#include "platform/kept_dialog.h"

namespace {
wxString FromBytes(std::string_view s) { return wxString::FromUTF8(s.data(), s.size()); }
bool Blank(const wxString& s) { return s.find_first_not_of(" \t\r\n") == wxString::npos; }
}  // namespace

TfLink::TfLink(wxWindow* owner, Editor& main_editor) : main_editor_(main_editor) {
  wxXmlResource::Get()->LoadDialog(this, owner, "TfLink");
  FetchControls();
  // The lists come from the link markup's tables, the one place that knows them.
  for (const markup::LinkKindInfo& k : markup::kLinkKinds) ComboBox1->Append(FromBytes(k.caption));
  for (std::string_view t : markup::kLinkTargets) ComboBox2->Append(FromBytes(t));
  ComboBox1->SetSelection(0);
  ComboBox2->ChangeValue("");  // no target
  BindHandlers();
  fitform::FitToControls(this);  // the fields' widths with the lists filled in
}

void TfLink::FetchControls() {
  Edit1 = XRCCTRL(*this, "Edit1", wxTextCtrl);
  ComboBox1 = XRCCTRL(*this, "ComboBox1", wxChoice);
  ComboBox2 = XRCCTRL(*this, "ComboBox2", wxComboBox);
  Edit2 = XRCCTRL(*this, "Edit2", wxTextCtrl);
  Edit3 = XRCCTRL(*this, "Edit3", wxTextCtrl);
  Button1 = XRCCTRL(*this, "Button1", wxButton);
  Button2 = XRCCTRL(*this, "Button2", wxButton);
}

void TfLink::BindHandlers() {
  static const keptdialog::Click<TfLink> kClicks[] = {
      {&TfLink::Button1, &TfLink::Button1Click},
      {&TfLink::Button2, &TfLink::Button2Click},
  };
  keptdialog::BindClicks(*this, kClicks);
  Edit1->Bind(wxEVT_TEXT, &TfLink::Edit1Change, this);
  Bind(wxEVT_CHAR_HOOK, &TfLink::OnKey, this);
  Bind(wxEVT_SHOW, &TfLink::FormShow, this);
  keptdialog::CancelWith(*this, Button2);  // "Отмена"
  keptdialog::FocusOnShow(*this, [this] {
    Edit1->SetFocus();
    Edit1->SelectAll();
  });
  // Whichever way it closes, the work goes on in the main editor.
  keptdialog::FocusAfterHide(*this, [this] {
    if (main_editor_.CanFocus()) main_editor_.SetFocus();
  });
}

void TfLink::FormShow(wxShowEvent& event) {
  event.Skip();
  if (!event.IsShown()) return;
  // The address found below is a view into this string, which has to outlive it.
  const std::string selection = main_editor_.SelText();
  Edit3->ChangeValue("");
  if (const std::optional<std::string_view> address = markup::AddressIn(selection)) {
    // The text is then the user's to give; left empty, it is the address.
    Edit1->ChangeValue(FromBytes(*address));
    SetKind(markup::KindOfAddress(*address, Kind()));
    text_bytes_.clear();
  } else {
    Edit1->ChangeValue("");
    text_bytes_ = selection;
  }
  text_shown_ = FromBytes(text_bytes_);
  Edit2->ChangeValue(text_shown_);
  // ChangeValue sends no text event, so Edit1Change has not run and the button is set here.
  EnableInsert();
}

void TfLink::Edit1Change(wxCommandEvent&) { EnableInsert(); }

void TfLink::EnableInsert() { Button1->Enable(!Blank(Edit1->GetValue())); }

// The hook sees a key before the focused control does; a key not skipped goes no further.
void TfLink::OnKey(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const int mods = event.GetModifiers();
  wxWindow* focus = FindFocus();
  if (key == WXK_TAB && (mods == wxMOD_NONE || mods == wxMOD_SHIFT)) {
    MoveFocus(mods == wxMOD_NONE);
  } else if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && mods == wxMOD_NONE && focus != Button1 &&
             focus != Button2) {
    // Not GTK's default button: that one waits a moment before it is pressed,
    // and the keys typed meanwhile go into the field.
    Button1Click();
  } else {
    event.Skip();  // on a button Enter presses that button
  }
}

void TfLink::MoveFocus(bool forward) {
  wxWindow* const order[] = {Edit1, ComboBox1, ComboBox2, Edit2, Edit3, Button1, Button2};
  const int n = static_cast<int>(std::size(order));
  wxWindow* focus = FindFocus();
  int at = 0;
  // Focus may sit on a control's inner window, which counts as the control itself. Focus elsewhere
  // leaves 0, the address.
  for (int i = 0; i < n; ++i)
    if (focus && (order[i] == focus || order[i]->IsDescendant(focus))) at = i;
  for (int step = 1; step < n; ++step) {
    // The remainder of a negative number is negative, hence the second + n: back from 0 gives -1 %
    // 7 + 7 = 6, Button2.
    wxWindow* next = order[((forward ? at + step : at - step) % n + n) % n];
    if (!next->IsEnabled()) continue;
    next->SetFocus();
    return;
  }
}

markup::LinkKind TfLink::Kind() const {
  const int chosen = ComboBox1->GetSelection();
  // With nothing selected the choice gives -1, which must not index the table.
  if (chosen < 0 || chosen >= static_cast<int>(std::size(markup::kLinkKinds))) return markup::kLinkKinds[0].kind;
  return markup::kLinkKinds[chosen].kind;
}

void TfLink::SetKind(markup::LinkKind kind) {
  for (std::size_t i = 0; i < std::size(markup::kLinkKinds); ++i)
    if (markup::kLinkKinds[i].kind == kind) ComboBox1->SetSelection(static_cast<int>(i));
}

void TfLink::Button1Click() {
  const wxString address = Edit1->GetValue();
  // OnKey calls this without asking whether the button is enabled, so a blank address is stopped
  // here too.
  if (Blank(address)) return;
  const wxString text = Edit2->GetValue();
  const std::string address_bytes = address.utf8_string();
  const std::string target = ComboBox2->GetValue().utf8_string();
  const std::string title = Edit3->GetValue().utf8_string();
  // Compared by content, so text edited and then restored also gives the original bytes.
  const std::string text_bytes = text == text_shown_ ? text_bytes_ : text.utf8_string();
  // LinkFields holds only views: the strings above stay alive until the markup is built.
  const std::string link = markup::LinkMarkup({address_bytes, Kind(), target, title, text_bytes});
  {
    Editor::UndoGroup group(main_editor_);
    main_editor_.SetSelText(link);
  }
  keptdialog::End(*this, wxID_OK);
}

void TfLink::Button2Click() { keptdialog::End(*this, wxID_CANCEL); }
