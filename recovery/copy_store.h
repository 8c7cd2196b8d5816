#pragma once
// The recovery copies on disk: one file for each running zelto that has
// unsaved text, named after the process that wrote it, in a folder only the
// user may read ($XDG_STATE_HOME/zelto/recovery, ~/.local/state/zelto/recovery
// by default). A copy of a process that no longer runs is what a crash, a kill
// or a logout left: it is offered at the next start. Copies of processes that
// run are never touched. No wx header.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "recovery/copy_format.h"

namespace recovery {

// The folder of the copies, from the environment: $XDG_STATE_HOME (when set to
// an absolute path) or $HOME/.local/state, then "zelto/recovery". Empty when
// neither can be told.
std::string DefaultFolder();

// This process's copy in `folder`.
std::string OwnCopyPath(const std::string& folder);

// Writes this process's copy: the header for `record`, then the page (`body`
// followed by `tail`, as Save writes them), atomically and readable by the
// user alone, the folder made private first. False with the message in
// *error when it cannot be written.
bool WriteOwnCopy(const std::string& folder, const Record& record, std::string_view body, std::string_view tail,
                  std::string* error);

// Removes this process's copy; true when none is left.
bool RemoveOwnCopy(const std::string& folder);

// A copy that a process no longer running left.
struct LeftCopy {
  std::string path;
  bool readable = false;  // its header could be read; then:
  Record record;
  std::uint64_t size = 0;  // of the page
  std::time_t written = 0;
};

// The copies in `folder` whose process is gone, the latest first.
std::vector<LeftCopy> LeftCopies(const std::string& folder);

// The record and the page of a copy; false with the message in *error when it
// cannot be read whole.
bool ReadCopy(const std::string& path, Record* record, std::string* page, std::string* error);

// Removes a left copy; false when it is still there.
bool RemoveCopy(const std::string& path);

// Makes a left copy this process's own (its text is now in this window), in
// one rename. False when it could not: it is gone, or another window took it.
bool AdoptCopy(const std::string& path, const std::string& folder);

// How the restore question shows a copy: its name or "без имени", when it was
// written (local time, "14.12.2026 22:41") and its size ("12 КБ"); for a copy
// whose header cannot be read, that it cannot be read.
std::string Describe(const LeftCopy& copy);
// A page's size as the question shows it: "1 байт", "3 байта", "512 байт",
// "12 КБ", "3,4 МБ".
std::string SizeText(std::uint64_t bytes);

}  // namespace recovery
