#pragma once
// The document commands of the main window: New, Open, Save, Save as, Clear,
// and the question asked when the window closes with unsaved changes.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/document_file.h"

class Editor;
class wxFileDialog;
class wxWindow;

class DocumentCommands {
 public:
  // The file dialogs are asked for when a command needs one: the window makes
  // them on first use, since a file chooser costs a good part of the start-up.
  using FileDialogSource = std::function<wxFileDialog&()>;
  DocumentCommands(wxWindow* owner, Editor& editor, FileDialogSource open_dialog, FileDialogSource save_dialog);
  ~DocumentCommands();
  DocumentCommands(const DocumentCommands&) = delete;
  DocumentCommands& operator=(const DocumentCommands&) = delete;

  void New();
  void Open();
  void Save();
  void SaveAs();
  void Clear();
  // Asks whether to save when the text has unsaved changes; false when the
  // window must stay open.
  bool MayClose();

  // Opens a file by name, as Open does after its dialog; false (and the error
  // shown) when it cannot be read.
  bool OpenFile(const std::string& path);

  // A text brought back from a recovery copy (app/document_restore.cpp): the
  // file `name` is read as Open reads it (an empty page when there is none or
  // it cannot be read), and the copy's page replaces its text as one undo
  // step, under that name, encoding and line ends: a modified document, whose
  // Undo gives back the file's own text.
  void Restore(const std::string& name, std::string_view page, encoding::Encoding e, bool crlf);
  // Told of every save that completed.
  void OnSaved(std::function<void()> listener) { saved_listener_ = std::move(listener); }
  // Reads the current file again after another program changed it, as one
  // undoable step (DocumentFile::ReadMode::kAgain); false (and the error
  // shown) when it cannot be read.
  bool ReadAgain() { return ReadFile(current_file_name_, DocumentFile::ReadMode::kAgain); }
  // The text counts as unsaved from here on although nothing in it changed
  // (its file is gone): an empty step of the undo history.
  void MarkUnsaved() { AddFileStep({State(), State()}); }
  // Told of each file read or written, by its name, once that is done.
  void OnFileUsed(std::function<void(const std::string& path)> listener) {
    file_listeners_.push_back(std::move(listener));
  }
  // Asked before the text is written to a file; false stops that save.
  void SetWriteGuard(std::function<bool(const std::string& path)> guard) { write_guard_ = std::move(guard); }

  const std::string& CurrentFileName() const { return current_file_name_; }
  // The text's side of its file: what Save writes.
  const DocumentFile& File() const { return file_; }

  // The page's bytes read again in another encoding (File, "Кодировка"):
  // one step of the undo history, which Undo takes back with the earlier
  // encoding; not an edit.
  void ReadAs(encoding::Encoding e);
  encoding::Encoding Encoding() const { return file_.Encoding(); }
  // Told of every change of the encoding: a file read, New, ReadAs, Undo and Redo.
  void OnEncodingChanged(std::function<void(encoding::Encoding)> listener) {
    file_.OnEncodingChanged(std::move(listener));
  }

 private:
  enum class Outcome { Written, Cancelled, Failed };
  Outcome SaveDocument();
  Outcome SaveUnderNewName();
  bool WriteTo(const std::string& path);
  bool ReadFile(const std::string& path, DocumentFile::ReadMode mode);
  void Used(const std::string& path) {
    for (const auto& listener : file_listeners_) listener(path);
  }

  // The file name, line ends and encoding that go with the text.
  struct FileState {
    std::string name;
    bool crlf;
    encoding::Encoding encoding;
  };
  FileState State() const { return {current_file_name_, file_.Crlf(), file_.Encoding()}; }
  // A step of the undo history that changed them, and what its Undo and its
  // Redo set back. New has nothing for Undo: its text comes back, its name not.
  struct FileStep {
    std::optional<FileState> undone;
    FileState redone;
  };
  void AddFileStep(FileStep step);
  void OnUndoMark(int token, bool undone);

  wxWindow* owner_;
  Editor& editor_;
  FileDialogSource open_dialog_;
  FileDialogSource save_dialog_;
  std::string current_file_name_;
  DocumentFile file_;
  std::vector<FileStep> file_steps_;  // by the token of their undo mark
  std::function<void()> saved_listener_;
  std::vector<std::function<void(const std::string&)>> file_listeners_;
  std::function<bool(const std::string&)> write_guard_;
};

// Sets the two file dialogs up: the open dialog lists every file and starts
// in the folder zelto was started from; the save dialog offers ".htm" and
// ".txt" (the first chosen). The window makes them with wxFD_OPEN and with
// wxFD_SAVE, without wxFD_OVERWRITE_PROMPT, and calls this once at start.
void ConfigureFileDialogs(wxFileDialog& open, wxFileDialog& save);

// The save dialog's default extension: ".htm" is appended to a name whose
// last part has no dot at all ("page" -> "page.htm"; "page.", ".profile" stay).
std::string WithDefaultExtension(const std::string& path);
