#include "app/disk_changes.h"

#include <algorithm>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "app/document_commands.h"
#include "platform/centered_message.h"
#include "platform/editor.h"

namespace {

constexpr const char* kChangedKeepEdits =
    "Файл \"%s\" изменён другой программой.\nЗагрузить его заново? Несохранённые изменения в тексте будут заменены.";
constexpr const char* kChangedBeforeSave = "Файл \"%s\" изменён другой программой.\nСохранить текст поверх?";
constexpr const char* kGone = "Файл \"%s\" удалён или перемещён.\nТекст остался в редакторе: сохраните его.";
constexpr const char* kReadAgain = "файл изменён другой программой и загружен заново";
constexpr int kNoteMs = 15000;

std::string With(const char* text, const std::string& path) {
  std::string s = text;
  s.replace(s.find("%s"), 2, path);
  return s;
}

}  // namespace

DiskChanges::DiskChanges(wxFrame* frame, DocumentCommands& documents, Editor& editor, wxWindow* bar)
    : frame_(frame), documents_(documents), editor_(editor), bar_(bar) {
  note_ = new wxStaticText(bar_, wxID_ANY, "");
  note_->Hide();
  note_timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { note_->Hide(); });
  documents_.OnFileUsed([this](const std::string& path) { watch_.Remember(path); });
  documents_.SetWriteGuard([this](const std::string& path) { return MayWrite(path); });
  frame_->Bind(wxEVT_ACTIVATE, &DiskChanges::OnActivate, this);
}

DiskChanges::~DiskChanges() {
  frame_->Unbind(wxEVT_ACTIVATE, &DiskChanges::OnActivate, this);
  documents_.SetWriteGuard({});
}

void DiskChanges::OnActivate(wxActivateEvent& event) {
  event.Skip();
  if (!event.GetActive() || check_pending_) return;
  // After the activation is through: a question shown inside it would come
  // up while the window manager is still handing the focus over.
  check_pending_ = true;
  frame_->CallAfter([this] {
    check_pending_ = false;
    Check();
  });
}

void DiskChanges::Check() {
  const std::string path = documents_.CurrentFileName();
  // A question of this check being closed activates the window again; so
  // does the close question's, as the window goes.
  if (checking_ || path.empty() || !frame_->IsShown() || frame_->IsBeingDeleted()) return;
  checking_ = true;
  switch (watch_.Check(path, editor_.Modified())) {
    case watch::Action::kNone: break;
    case watch::Action::kReread: ReadAgain(); break;
    case watch::Action::kAskReread:
      if (CenteredMessageDlg(With(kChangedKeepEdits, path), MsgDlgType::Confirmation, mbYes | mbNo, 0) == wxID_YES)
        ReadAgain();
      else
        watch_.Keep(path);  // the text stays modified; its Save asks no more
      break;
    case watch::Action::kReportGone:
      CenteredMessageDlg(With(kGone, path), MsgDlgType::Warning, mbOK, 0);
      // So that the close question protects the only copy left.
      if (!editor_.Modified()) documents_.MarkUnsaved();
      break;
  }
  checking_ = false;
}

void DiskChanges::ReadAgain() {
  const std::string path = documents_.CurrentFileName();
  const bool unsaved = editor_.Modified();
  const std::size_t caret = editor_.SelStart();
  const std::size_t revision = editor_.Revision();
  if (!documents_.ReadAgain()) {
    watch_.Keep(path);  // told once; the text stays as it is
    return;
  }
  if (editor_.Revision() == revision) return;  // the same text written again
  // Most changes leave the caret's surroundings where they were.
  editor_.SetSelStart(std::min(caret, editor_.ContentView().size() + 1));
  if (!unsaved) ShowNote(kReadAgain);
}

bool DiskChanges::MayWrite(const std::string& path) {
  if (!watch_.MustAskBeforeSave(path)) return true;
  if (CenteredMessageDlg(With(kChangedBeforeSave, path), MsgDlgType::Confirmation, mbYes | mbNo, 0) == wxID_YES)
    return true;
  // Asked once is enough: coming back to the window after the answer does
  // not ask again whether to read the file.
  watch_.Noticed(path);
  return false;
}

void DiskChanges::ShowNote(const char* text) {
  note_->SetLabel(wxString::FromUTF8(text));
  // Right of the buttons at the bar's left, clear of the labels at its right end.
  int x = 0;
  for (const wxWindow* child : bar_->GetChildren())
    if (child != note_ && child->IsShown() && !wxDynamicCast(child, wxStaticText))
      x = std::max(x, child->GetRect().GetRight() + 1);
  const wxSize size = note_->GetBestSize();
  note_->SetSize(x + 16, std::max(0, (bar_->GetClientSize().y - size.y) / 2), size.x, size.y);
  note_->Show();
  note_timer_.StartOnce(kNoteMs);
}
