#include "app/document_commands.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>

#include "app/centered_message.h"
#include "platform/editor.h"
#include "platform/modal.h"

namespace {
constexpr const char* kDefaultExtension = ".htm";
// Two entries shown as ".htm" and ".txt". Their masks carry the wildcard, so
// that the chooser lists the files of that kind rather than only files named
// exactly ".htm".
constexpr const char* kSaveFilter = ".htm|*.htm|.txt|*.txt";
}  // namespace

DocumentCommands::DocumentCommands(wxWindow* owner, Editor& editor, FileDialogSource open_dialog,
                                   FileDialogSource save_dialog)
    : owner_(owner),
      editor_(editor),
      open_dialog_(std::move(open_dialog)),
      save_dialog_(std::move(save_dialog)),
      file_(editor) {}

void DocumentCommands::New() {
  current_file_name_.clear();
  editor_.ClearAll();
}

void DocumentCommands::Clear() { editor_.ClearAll(); }

void DocumentCommands::Open() {
  const std::optional<std::string> path = modal::RunFileDialog(open_dialog_());
  if (path) OpenFile(*path);
}

bool DocumentCommands::OpenFile(const std::string& path) {
  std::string error;
  if (!file_.Read(path, &error)) {
    modal::ShowBox(owner_, modal::BoxKind::Error, error);
    return false;
  }
  // Save now writes to the file that was opened, and nowhere else.
  current_file_name_ = path;
  return true;
}

void DocumentCommands::Save() { SaveDocument(); }

void DocumentCommands::SaveAs() { SaveUnderNewName(); }

DocumentCommands::Outcome DocumentCommands::SaveDocument() {
  if (current_file_name_.empty()) return SaveUnderNewName();
  return WriteTo(current_file_name_) ? Outcome::Written : Outcome::Failed;
}

DocumentCommands::Outcome DocumentCommands::SaveUnderNewName() {
  const std::optional<std::string> chosen = modal::RunFileDialog(save_dialog_());
  if (!chosen) return Outcome::Cancelled;
  // GTK's chooser adds no extension of its own.
  const std::string path = WithDefaultExtension(*chosen);
  if (!WriteTo(path)) return Outcome::Failed;
  current_file_name_ = path;
  return Outcome::Written;
}

bool DocumentCommands::WriteTo(const std::string& path) {
  std::string error;
  if (file_.Write(path, &error)) return true;
  modal::ShowBox(owner_, modal::BoxKind::Error, error);
  return false;
}

bool DocumentCommands::MayClose() {
  if (!editor_.Modified()) return true;
  switch (CenteredMessageDlg("Сохранить файл?", MsgDlgType::Confirmation, mbYes | mbNo | mbCancel, 0)) {
    case wxID_YES:
      // A cancelled save dialog or a failed write keeps the window and its text.
      return SaveDocument() == Outcome::Written;
    case wxID_NO:
      return true;
    default:
      return false;
  }
}

void ConfigureFileDialogs(wxFileDialog& open, wxFileDialog& save) {
  open.SetWildcard(wxFileSelectorDefaultWildcardStr);
  open.SetDirectory(wxGetCwd());
  save.SetWildcard(kSaveFilter);
  save.SetFilterIndex(0);
}

std::string WithDefaultExtension(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  if (name == path.size() || path.find('.', name) != std::string::npos) return path;
  return path + kDefaultExtension;
}
