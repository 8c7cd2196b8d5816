#pragma once
// Changes other programs make to the files zelto has open: zelto remembers
// each file as it read or wrote it and, looking again, tells what to do. No
// wx header.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace watch {

// Which file is at a name, and what it holds as far as the file system tells
// without reading it: device and inode, size, modification time to the
// nanosecond. Any other program's write changes at least one of them; a
// save that puts a new file in the old one's place changes the inode.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t mtime_sec = 0;
  std::int64_t mtime_nsec = 0;

  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && size == o.size && mtime_sec == o.mtime_sec &&
           mtime_nsec == o.mtime_nsec;
  }
  bool operator!=(const FileIdentity& o) const { return !(*this == o); }
};

// What a look at a name found: a file, nothing (deleted or moved away), or
// nothing that can be told (a folder on the way that may not be read).
struct Seen {
  enum class State { kThere, kGone, kUnknown };
  State state = State::kUnknown;
  FileIdentity identity;
};

// Looks at the file at `path`, following links as reading and saving do.
Seen Look(const std::string& path);

// A digest of the file's bytes, to tell a file written again with the same
// bytes (or only touched) from one changed; nothing when it cannot be read.
std::optional<std::uint64_t> Digest(const std::string& path);

enum class Action {
  kNone,        // as zelto left it, or a change already dealt with
  kReread,      // changed, and the text has no unsaved edits: read it again
  kAskReread,   // changed under unsaved edits: ask whether to read it again
  kReportGone,  // deleted or moved away: say so, once
};

class DiskWatch {
 public:
  // zelto has just read or written the file at `path`: what is there now is
  // its own doing. Forgets an earlier answer about it.
  void Remember(const std::string& path) { Remember(path, Look(path)); }
  void Remember(const std::string& path, const Seen& seen);

  // What to do about `path` now, for the window's text shown from it; `unsaved`
  // tells whether that text has edits that are not saved. A file zelto never
  // read nor wrote is left alone. A file gone is reported once, until it is
  // back.
  Action Check(const std::string& path, bool unsaved);

  // Whether writing the text over `path` must ask first: another program
  // changed the file since zelto read or wrote it, and the user did not
  // choose to keep the text over that change.
  bool MustAskBeforeSave(const std::string& path);

  // The user keeps the text over the file as it is now: neither a look nor
  // the next save asks about this state of the file again.
  void Keep(const std::string& path);
  // The user was asked about the file as it is now (before a save, and said
  // no): a look leaves this state of it alone, the next save asks again.
  void Noticed(const std::string& path);

 private:
  struct Known {
    FileIdentity mine;  // as zelto read or wrote it
    std::optional<std::uint64_t> digest;  // of its bytes then
    bool kept = false;  // the user chose the text over `others`
    FileIdentity others;
    bool gone_reported = false;
    bool noticed = false;  // the user was asked about `noticed_state`
    FileIdentity noticed_state;
  };
  // Whether `now` is what zelto left or what the user chose to keep the text
  // over. A file with other times but the bytes zelto left is taken as zelto's.
  static bool Accepted(Known& known, const std::string& path, const FileIdentity& now);

  std::map<std::string, Known> known_;  // by name: Undo can bring an earlier name back
};

}  // namespace watch
