#pragma once
// File, "Недавние файлы": the last ten pages opened or saved, most recent
// first, each once, and an item that clears the list. The list is the
// toolkit's file history kept in $XDG_CONFIG_HOME/zelto/zelto.conf
// (~/.config/zelto/ by default), read again before each change so that
// several zelto windows keep one list.
#include <memory>
#include <string>
#include <vector>
#include <wx/filehistory.h>

class DocumentCommands;
class wxCommandEvent;
class wxFileConfig;
class wxFrame;
class wxMenu;

class RecentFiles {
 public:
  static constexpr std::size_t kMaxFiles = 10;

  // Fills `menu` (the submenu of File) for `frame`, and adds what
  // `documents` opens and saves.
  RecentFiles(wxFrame* frame, wxMenu* menu, DocumentCommands& documents);
  ~RecentFiles();
  RecentFiles(const RecentFiles&) = delete;
  RecentFiles& operator=(const RecentFiles&) = delete;

  // The list as the menu shows it, most recent first.
  std::vector<std::string> Files() const;
  // Where the list is kept.
  static std::string ConfigFile();
  // The command id of the list's `i`-th item (from 0), and of its clear item.
  static int EntryId(std::size_t i) { return wxID_FILE1 + static_cast<int>(i); }
  static int ClearId();

 private:
  void OnEntry(wxCommandEvent& event);
  void OnClear(wxCommandEvent& event);
  // Reads the list again, lets `change` change it, writes it back and shows it.
  template <class Change>
  void Update(Change change);
  std::unique_ptr<wxFileConfig> OpenConfig() const;
  void ShowInMenu();

  wxFrame* frame_;
  wxMenu* menu_;
  DocumentCommands& documents_;
  wxFileHistory history_;
};
