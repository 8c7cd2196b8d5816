#pragma once
// The table import dialog: picks an HTML file, shows its tables reduced to
// bare table markup in an editable memo, and puts the memo's text into the
// main editor. Made once by the main window and kept; shown modally.
#include <memory>
#include <wx/dialog.h>

class Editor;
class wxButton;
class wxFileDialog;
class wxNotebook;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

class TfTable : public wxDialog {
 public:
  // `main_editor` receives the markup; `open_dialog` is the main window's
  // open-file dialog, shared with its Open command.
  TfTable(wxWindow* owner, Editor& main_editor, wxFileDialog& open_dialog);
  ~TfTable() override;

  // "...": choose a file and put its tables into the memo.
  void Button3Click();
  // "вставить": the memo's text replaces the main editor's selection; closes.
  void Button4Click();
  // "отмена": closes.
  void Button5Click();

  // The form's components. The memo keeps its bytes as they are, also those
  // of a file in an undeclared legacy charset.
  wxNotebook* PageControl1 = nullptr;
  wxPanel* TabSheet2 = nullptr;
  wxStaticText* Label7 = nullptr;
  wxTextCtrl* Edit2 = nullptr;
  wxButton* Button3 = nullptr;
  std::unique_ptr<Editor> Memo1;
  wxStaticText* Label1 = nullptr;
  wxButton* Button4 = nullptr;
  wxButton* Button5 = nullptr;

 private:
  void FetchControls();
  void BindHandlers();
  // Keeps "вставить" and "отмена" inside the page, whose height the theme decides.
  void FitButtonsInPage();

  Editor& main_editor_;
  wxFileDialog& open_dialog_;
};
