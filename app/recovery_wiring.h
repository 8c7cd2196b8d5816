#pragma once
// Recovery copies wired into the main window: while the text differs from
// what was last read or saved, a copy of it (recovery/) is written a few
// seconds after typing stops and at least every half minute while it goes on;
// the copy goes once a save has completed, and when the window closes with
// nothing left unsaved. At start, the copies of processes that are gone are
// offered for restoring.
//
// The window's thread only takes a snapshot of the text (a copy of the
// editor's bytes); encoding it as Save would and writing it happen on a
// thread of their own, so that typing on a big page never waits for them.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/timer.h>

#include "recovery/copy_format.h"
#include "recovery/latest_task.h"

class DocumentCommands;
class Editor;
class TForm1;
class TfRecovery;

class RecoveryWiring {
 public:
  RecoveryWiring(TForm1& form, Editor& editor, DocumentCommands& documents);
  // The copy stays: a window that goes without FormClose deciding (a test, a
  // crash in the making) keeps its text on disk.
  ~RecoveryWiring();
  RecoveryWiring(const RecoveryWiring&) = delete;
  RecoveryWiring& operator=(const RecoveryWiring&) = delete;

  // Starts keeping copies in `folder` (recovery::DefaultFolder() in the
  // program; none while it is not called, or when it is empty).
  void Start(const std::string& folder);
  // Asks about the copies that processes no longer running left (at start).
  void OfferLeftCopies();
  // The window is closing. With nothing left unsaved (no changes, or the
  // close question answered), the copy goes; otherwise (a logout that cannot
  // wait) the copy is brought up to date first.
  void WindowClosing(bool nothing_unsaved);

  // How long typing must have stopped before a copy is written, and the
  // longest a change waits for one while typing goes on.
  void SetTiming(std::chrono::milliseconds quiet, std::chrono::milliseconds longest);
  // For tests and measurements: returns once the copy asked for last is on disk (or gone).
  void WaitForDisk() { writer_.Wait(); }
  const std::string& Folder() const { return folder_; }

 private:
  using Clock = std::chrono::steady_clock;
  void Tick();
  // Whether the text needs a copy: changed since it was read or saved.
  bool Changed() const;
  // A snapshot of the text handed to the writer; put off to a later tick
  // while its memory is not ready, unless `at_once`.
  void WriteCopy(bool at_once);
  void RemoveCopy();
  // A buffer for the snapshot that no task holds any longer, or none yet
  // when one of `size` bytes is still being made ready on the writer's thread.
  std::shared_ptr<std::string> BufferFor(std::size_t size);
  bool Restore(const std::string& path);

  TForm1& form_;
  Editor& editor_;
  DocumentCommands& documents_;
  std::string folder_;
  wxTimer timer_;
  std::chrono::milliseconds quiet_{2000};
  std::chrono::milliseconds longest_{30000};

  std::size_t seen_revision_ = SIZE_MAX;   // at the last tick
  Clock::time_point last_change_;          // when the text last changed
  std::optional<Clock::time_point> unwritten_since_;  // the first change not in a copy
  std::optional<std::size_t> saved_revision_;   // of the last save that completed
  std::optional<std::size_t> copied_revision_;  // of the text in the copy on disk
  recovery::Record copied_record_;
  bool has_copy_ = false;  // a copy was asked for since the last removal
  TfRecovery* dialog_ = nullptr;  // made on first request and kept
  // The snapshots' memory, made ready on the writer's thread: fresh pages for
  // 50 MB cost the window's thread far more than copying into pages there already.
  std::vector<std::shared_ptr<std::string>> buffers_;
  recovery::LatestTask writer_;   // last: its thread ends before the rest goes
};
