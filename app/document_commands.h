#pragma once
// The document commands of the main window: New, Open, Save, Save as, Clear,
// and the question asked when the window closes with unsaved changes.
#include <string>

class Editor;
class wxFileDialog;
class wxWindow;

class DocumentCommands {
 public:
  DocumentCommands(wxWindow* owner, Editor& editor, wxFileDialog& open_dialog, wxFileDialog& save_dialog);

  void New();
  void Open();
  void Save();
  void SaveAs();
  void Clear();
  // Asks whether to save when the text has unsaved changes; false when the
  // window must stay open.
  bool MayClose();

  const std::string& CurrentFileName() const { return current_file_name_; }

 private:
  wxWindow* owner_;
  Editor& editor_;
  wxFileDialog& open_dialog_;
  wxFileDialog& save_dialog_;
  std::string current_file_name_;
};
