#include "table/table_dialog.h"

#include <algorithm>
#include <new>
#include <string>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "platform/centered_message.h"
#include "platform/editor.h"
#include "platform/editor_setup.h"
#include "platform/file_io.h"
#include "platform/kept_dialog.h"
#include "platform/line_store.h"
#include "platform/modal.h"
#include "table/table_import.h"

namespace {
// Where the form puts the buttons' top, how tall it makes the text above them,
// and how far the path box and the memo stand from the page's left edge.
constexpr int kButtonTop = 440;
constexpr int kLabelHeight = 60;
constexpr int kMargin = 4;
}  // namespace

TfTable::TfTable(wxWindow* owner, Editor& main_editor, wxFileDialog& open_dialog)
    : main_editor_(main_editor), open_dialog_(open_dialog) {
  wxXmlResource::Get()->LoadDialog(this, owner, "TfTable");
  FetchControls();
  SetupMemo(*Memo1);
  Label1->Wrap(Label1->GetSize().GetWidth());
  SetClientSize(552, 502);
  PageControl1->SetSize(GetClientSize());
  BindHandlers();
}

TfTable::~TfTable() = default;

void TfTable::FetchControls() {
  PageControl1 = XRCCTRL(*this, "PageControl1", wxNotebook);
  TabSheet2 = XRCCTRL(*this, "TabSheet2", wxPanel);
  Label7 = XRCCTRL(*this, "Label7", wxStaticText);
  Edit2 = XRCCTRL(*this, "Edit2", wxTextCtrl);
  Button3 = XRCCTRL(*this, "Button3", wxButton);
  Memo1 = std::make_unique<Editor>(XRCCTRL(*this, "Memo1", wxStyledTextCtrl));
  Label1 = XRCCTRL(*this, "Label1", wxStaticText);
  Button4 = XRCCTRL(*this, "Button4", wxButton);
  Button5 = XRCCTRL(*this, "Button5", wxButton);
}

void TfTable::BindHandlers() {
  static const keptdialog::Click<TfTable> kClicks[] = {
      {&TfTable::Button3, &TfTable::Button3Click},
      {&TfTable::Button4, &TfTable::Button4Click},
      {&TfTable::Button5, &TfTable::Button5Click},
  };
  keptdialog::BindClicks(*this, kClicks);
  keptdialog::CancelWith(*this, Button5);  // "отмена"
  // The page control takes the focus.
  keptdialog::FocusOnShow(*this, [this] { PageControl1->SetFocus(); });
  // The GTK 3 tab header leaves the page lower than the form's buttons reach.
  TabSheet2->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    FitButtonsInPage();
  });
}

void TfTable::Button3Click() {
  const std::optional<std::string> path = modal::RunFileDialog(open_dialog_);
  if (!path) return;
  if (!table::IsHtmlFileName(*path)) {
    CenteredMessageDlg("не правильный тип файла", MsgDlgType::Custom, mbOK, 0);
    return;
  }
  // A big file may leave no memory for its tables or for the memo's copy of
  // them (the control throws from inside): a message then, and the memo as it
  // was, or empty when it was being filled.
  bool filling = false;
  try {
    std::string bytes, error;
    if (!fileio::ReadWholeFile(*path, &bytes, &error, Editor::kLargestText)) {
      CenteredMessageDlg(error, MsgDlgType::Error, mbOK, 0);
      return;
    }
    const std::string tables = table::TablesFromFileBytes(bytes);
    std::string().swap(bytes);  // not held while the memo takes its copy
    filling = true;
    // The whole text is replaced, also by nothing when the file has no table.
    Memo1->Load(tables, !tables.empty());
  } catch (const std::bad_alloc&) {
    if (filling) Memo1->Load({}, false);
    CenteredMessageDlg(fileio::NoMemoryError(*path), MsgDlgType::Error, mbOK, 0);
  }
}

void TfTable::Button4Click() {
  // The markup has CR LF behind rows and cells; the editor keeps LF line ends.
  const std::string text = linestore::ToLf(Memo1->Content());
  {
    Editor::UndoGroup group(main_editor_);
    main_editor_.SetSelText(text);
  }
  keptdialog::End(*this, wxID_OK);
}

void TfTable::Button5Click() { keptdialog::End(*this, wxID_CANCEL); }

void TfTable::FitButtonsInPage() {
  // As far from the page's bottom as the memo is from its left edge; the text
  // above them gives way. A page not yet laid out is left alone.
  const int bottom = TabSheet2->GetClientSize().y - kMargin;
  const int top = std::min(kButtonTop, bottom - std::max(Button4->GetSize().y, Button5->GetSize().y));
  const wxRect text = Label1->GetRect();
  if (top <= text.y) return;
  for (wxButton* button : {Button4, Button5}) button->Move(button->GetPosition().x, top);
  Label1->SetSize(text.width, std::min(kLabelHeight, top - text.y));
}
