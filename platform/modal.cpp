/*
 * Routes modal requests to an installed answerer. The setters store a function in a static slot;
 * RunFileDialog and AnswerMessageDlg test their slot on each call, and an empty one leaves the
 * real dialog to be shown.
 */
#include "platform/modal.h"

#include <wx/filedlg.h>

namespace modal {

namespace {
// Built on first use, so a setter works even during static initialisation.
FileDialogAnswerer& file_answerer() {
  static FileDialogAnswerer a;
  return a;
}
MessageDlgAnswerer& message_answerer() {
  static MessageDlgAnswerer a;
  return a;
}
}  // namespace

std::optional<std::string> RunFileDialog(wxFileDialog& dialog) {
  if (file_answerer()) return file_answerer()(dialog);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  // File names are bytes on Linux; hand them on in the file system's encoding.
  return std::string(dialog.GetPath().fn_str());
}

void SetFileDialogAnswerer(FileDialogAnswerer answerer) { file_answerer() = std::move(answerer); }
void SetMessageDlgAnswerer(MessageDlgAnswerer answerer) { message_answerer() = std::move(answerer); }

std::optional<int> AnswerMessageDlg(const MessageDlgRequest& request, wxDialog& box) {
  if (!message_answerer()) return std::nullopt;
  return message_answerer()(request, box);
}

}  // namespace modal
