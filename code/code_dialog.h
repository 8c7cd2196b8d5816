#pragma once
// The code dialog: program source typed or pasted into its own editor is
// turned into an HTML fragment there, and can be put into the main editor.
// Made once by the main window and kept, with its text, between showings.
#include <memory>
#include <wx/dialog.h>

class Editor;
class wxButton;
class wxComboBox;
class wxPanel;
class wxCommandEvent;

class TfCode : public wxDialog {
 public:
  TfCode(wxWindow* owner, Editor& main_editor);
  ~TfCode() override;

  // The controls, as the form lays them out.
  wxPanel* Panel1 = nullptr;
  wxComboBox* ComboBox1 = nullptr;  // "Pascal" or "C++": colouring and keywords
  wxButton* Button1 = nullptr;      // "Вставить"
  wxButton* Button2 = nullptr;      // "Отмена"
  wxButton* Button3 = nullptr;      // "start"
  wxButton* Button4 = nullptr;      // "экранировать"
  Editor& SynEdit1() { return *editor_; }

  void ComboBox1Change(wxCommandEvent& event);
  void Button1Click();  // the text into the main editor, then close
  void Button2Click();  // close
  void Button3Click();  // the full conversion
  void Button4Click();  // escaping alone

 private:
  void FetchControls();
  void BindHandlers();

  Editor& main_editor_;
  std::unique_ptr<Editor> editor_;
};
