#pragma once
// Changes other programs make to the open file, seen when the window becomes
// active and before every save (watch/disk_watch.h decides what to do): a
// text without unsaved edits is read again as one undoable step and the
// bottom bar says so; unsaved edits are only replaced when the user says so;
// a save over another program's change asks first; a file gone is reported
// once and its text kept as unsaved.
#include <string>
#include <wx/timer.h>

#include "watch/disk_watch.h"

class DocumentCommands;
class Editor;
class wxActivateEvent;
class wxFrame;
class wxStaticText;
class wxWindow;

class DiskChanges {
 public:
  // Watches what `documents` reads and writes for `frame`; `bar` is the
  // panel at the window's foot where a file read again is told.
  DiskChanges(wxFrame* frame, DocumentCommands& documents, Editor& editor, wxWindow* bar);
  ~DiskChanges();
  DiskChanges(const DiskChanges&) = delete;
  DiskChanges& operator=(const DiskChanges&) = delete;

  // Looks at the current file now, as the window's activation does.
  void Check();
  // The note in the bottom bar; hidden when there is none.
  const wxStaticText& Note() const { return *note_; }

 private:
  void OnActivate(wxActivateEvent& event);
  bool MayWrite(const std::string& path);
  void ReadAgain();
  void ShowNote(const char* text);

  wxFrame* frame_;
  DocumentCommands& documents_;
  Editor& editor_;
  wxWindow* bar_;
  wxStaticText* note_;
  wxTimer note_timer_;
  watch::DiskWatch watch_;
  bool check_pending_ = false;
  bool checking_ = false;  // a question of the check is up
};
