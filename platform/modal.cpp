#include "platform/modal.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace modal {

namespace {
BoxAnswerer& box_answerer() {
  static BoxAnswerer a;
  return a;
}
FileDialogAnswerer& file_answerer() {
  static FileDialogAnswerer a;
  return a;
}
MessageDlgAnswerer& message_answerer() {
  static MessageDlgAnswerer a;
  return a;
}
}  // namespace

std::unique_ptr<wxMessageDialog> MakeBox(wxWindow* parent, BoxKind kind, const std::string& text) {
  const long style = wxOK | (kind == BoxKind::Error ? wxICON_ERROR : wxICON_INFORMATION);
  const char* caption = kind == BoxKind::Error ? "Ошибка" : "zelto";
  return std::make_unique<wxMessageDialog>(parent, wxString::FromUTF8(text), wxString::FromUTF8(caption), style);
}

void ShowBox(wxWindow* parent, BoxKind kind, const std::string& text) {
  if (box_answerer()) {
    box_answerer()(kind, text);
    return;
  }
  MakeBox(parent, kind, text)->ShowModal();
}

std::optional<std::string> RunFileDialog(wxFileDialog& dialog) {
  if (file_answerer()) return file_answerer()(dialog);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  // File names are bytes on Linux; hand them on in the file system's encoding.
  return std::string(dialog.GetPath().fn_str());
}

void SetBoxAnswerer(BoxAnswerer answerer) { box_answerer() = std::move(answerer); }
void SetFileDialogAnswerer(FileDialogAnswerer answerer) { file_answerer() = std::move(answerer); }
void SetMessageDlgAnswerer(MessageDlgAnswerer answerer) { message_answerer() = std::move(answerer); }

std::optional<int> AnswerMessageDlg(const MessageDlgRequest& request, wxDialog& box) {
  if (!message_answerer()) return std::nullopt;
  return message_answerer()(request, box);
}

}  // namespace modal
