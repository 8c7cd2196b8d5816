#include "app/document_commands.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>

#include "platform/centered_message.h"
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
      file_(editor) {
  editor_.SetUndoMarkHandler([this](int token, bool undone) { OnUndoMark(token, undone); });
}

DocumentCommands::~DocumentCommands() { editor_.SetUndoMarkHandler({}); }

void DocumentCommands::New() {
  Editor::UndoGroup step(editor_);
  // Redoing New leaves the document without a name again. A New that removes
  // no text is no step of the history, and must not count as a change.
  if (!editor_.ContentView().empty()) AddFileStep({std::nullopt, {"", file_.Crlf(), encoding::Encoding::Utf8}});
  current_file_name_.clear();
  editor_.ClearAll();
  file_.SetEncoding(encoding::Encoding::Utf8);
}

void DocumentCommands::Clear() { editor_.ClearAll(); }

void DocumentCommands::Open() {
  const std::optional<std::string> path = modal::RunFileDialog(open_dialog_());
  if (path) OpenFile(*path);
}

bool DocumentCommands::OpenFile(const std::string& path) { return ReadFile(path, DocumentFile::ReadMode::kOpen); }

bool DocumentCommands::ReadFile(const std::string& path, DocumentFile::ReadMode mode) {
  // Undo of the Open brings the earlier name back with the earlier text, so
  // that Save does not write that text into the opened file.
  const FileState before = State();
  const int mark = static_cast<int>(file_steps_.size());
  std::string error;
  if (!file_.Read(path, &error, mark, mode)) {
    CenteredMessageDlg(error, MsgDlgType::Error, mbOK, 0);
    return false;
  }
  // Save now writes to the file that was opened, and nowhere else.
  current_file_name_ = path;
  if (editor_.CanUndo()) file_steps_.push_back({before, State()});
  else file_steps_.clear();  // read without a history: no mark is left to answer
  Used(path);
  return true;
}

void DocumentCommands::AddFileStep(FileStep step) {
  editor_.AddUndoMark(static_cast<int>(file_steps_.size()));
  file_steps_.push_back(std::move(step));
}

void DocumentCommands::OnUndoMark(int token, bool undone) {
  if (token < 0 || static_cast<std::size_t>(token) >= file_steps_.size()) return;
  const FileStep& step = file_steps_[static_cast<std::size_t>(token)];
  if (undone && !step.undone) return;
  const FileState& state = undone ? *step.undone : step.redone;
  current_file_name_ = state.name;
  file_.SetCrlf(state.crlf);
  file_.SetEncoding(state.encoding);
}

void DocumentCommands::ReadAs(encoding::Encoding e) {
  // UTF-8 and raw bytes are the same bytes shown the same way.
  if (e == file_.Encoding() || (!encoding::IsCodePage(e) && !encoding::IsCodePage(file_.Encoding()))) return;
  const FileState before = State();
  const int mark = static_cast<int>(file_steps_.size());
  if (!file_.ReadAs(e, mark)) {
    // The text stays as it was; so does the choice in the menu.
    file_.SetEncoding(before.encoding);
    return;
  }
  file_steps_.push_back({before, State()});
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
  if (write_guard_ && !write_guard_(path)) return false;
  std::string error;
  if (file_.Write(path, &error)) {
    if (saved_listener_) saved_listener_();
    Used(path);
    return true;
  }
  CenteredMessageDlg(error, MsgDlgType::Error, mbOK, 0);
  return false;
}

bool DocumentCommands::MayClose() {
  if (!editor_.Modified()) return true;
  switch (CenteredMessageDlg("Сохранить файл?", MsgDlgType::Confirmation, mbYes | mbNo | mbCancel, 0)) {
    case wxID_YES:
      // A cancelled save dialog or a failed write keeps the window and its text.
      return SaveDocument() == Outcome::Written;
    case wxID_NO: return true;
    default: return false;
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
