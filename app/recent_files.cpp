/*
 * Keeps a list of used files in step between memory, the settings file and a menu. Changes go
 * through Update, which loads the stored list, applies the change, saves if the list differs and
 * rebuilds the menu. A file the document commands report as used is added to it; choosing an entry
 * opens the file, or drops the entry with a message when the file is gone.
 */
#include "app/recent_files.h"

#include <filesystem>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

#include "app/document_commands.h"
#include "app/settings.h"
#include "platform/centered_message.h"

namespace {

constexpr const char* kMissing = "Файл \"%s\" не найден и убран из списка.";
constexpr const char* kClear = "Очистить список";
constexpr const char* kGroup = "/RecentFiles";

wxString Wx(const std::string& s) { return wxString::FromUTF8(s); }

}  // namespace

RecentFiles::RecentFiles(wxFrame* frame, wxMenu* menu, DocumentCommands& documents)
    : frame_(frame), menu_(menu), documents_(documents), history_(kMaxFiles) {
  // An empty change loads the stored list and fills the menu without writing anything.
  Update([] {});
  documents_.OnFileUsed([this](const std::string& path) {
    // The same file under the same name wherever zelto was started.
    const wxString absolute = Wx(std::filesystem::absolute(path).lexically_normal().string());
    Update([&] { history_.AddFileToHistory(absolute); });
  });
  frame_->Bind(wxEVT_MENU, &RecentFiles::OnEntry, this, EntryId(0), EntryId(kMaxFiles - 1));
  frame_->Bind(wxEVT_MENU, &RecentFiles::OnClear, this, ClearId());
}

RecentFiles::~RecentFiles() {
  frame_->Unbind(wxEVT_MENU, &RecentFiles::OnEntry, this, EntryId(0), EntryId(kMaxFiles - 1));
  frame_->Unbind(wxEVT_MENU, &RecentFiles::OnClear, this, ClearId());
}

int RecentFiles::ClearId() { return wxXmlResource::GetXRCID("RecentClear"); }

std::string RecentFiles::ConfigFile() { return settings::File(); }

std::vector<std::string> RecentFiles::Files() const {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < history_.GetCount(); ++i) files.push_back(history_.GetHistoryFile(i).utf8_string());
  return files;
}

std::unique_ptr<wxFileConfig> RecentFiles::OpenConfig() const {
  return settings::Open(kGroup);
}

template <class Change>
void RecentFiles::Update(Change change) {
  // A list that cannot be read or written is no reason to stop the work: the
  // toolkit's complaints would be boxes of their own.
  wxLogNull quiet;
  std::unique_ptr<wxFileConfig> config = OpenConfig();
  // Loading comes before the change, so entries another window has saved meanwhile are kept rather
  // than overwritten by this window's older list.
  history_.Load(*config);
  const std::vector<std::string> before = Files();
  change();
  // Using the page already at the top again leaves the list equal, and nothing is written.
  if (Files() != before) {
    settings::MakeFolder();
    history_.Save(*config);
    config->Flush();
  }
  ShowInMenu();
}

void RecentFiles::ShowInMenu() {
  while (menu_->GetMenuItemCount() > 0) menu_->Destroy(menu_->FindItemByPosition(0));
  history_.AddFilesToMenu(menu_);
  if (menu_->GetMenuItemCount() > 0) menu_->AppendSeparator();
  menu_->Append(ClearId(), Wx(kClear));
  menu_->Enable(ClearId(), history_.GetCount() > 0);
}

void RecentFiles::OnEntry(wxCommandEvent& event) {
  const std::size_t i = static_cast<std::size_t>(event.GetId() - EntryId(0));
  if (i >= history_.GetCount()) return;
  // A copy, because Update below loads the list again and index i may then name another file.
  const wxString file = history_.GetHistoryFile(i);
  const std::string path = file.utf8_string();
  std::error_code error;
  // Only a definite absence drops the entry: a check that fails, as in a folder without
  // permission, sets error and goes on to OpenFile.
  if (std::filesystem::exists(path, error) || error) {
    documents_.OpenFile(path);  // a file that cannot be read says so itself
    return;
  }
  Update([&] {
    std::size_t k = 0;
    // A removal moves the next entry down to k, so k advances only past entries that stay.
    while (k < history_.GetCount()) {
      if (history_.GetHistoryFile(k) == file) history_.RemoveFileFromHistory(k);
      else ++k;
    }
  });
  std::string text = kMissing;
  text.replace(text.find("%s"), 2, path);
  CenteredMessageDlg(text, MsgDlgType::Information, mbOK, 0);
}

void RecentFiles::OnClear(wxCommandEvent&) {
  Update([this] {
    while (history_.GetCount() > 0) history_.RemoveFileFromHistory(0);
  });
}
