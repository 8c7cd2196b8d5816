#pragma once
// Whole files in and out, as bytes. Reading takes every byte as it is; writing
// leaves the old bytes or the new, never a mix, wherever it can (below). No wx
// header: the converter and the tests use it alone.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

namespace fileio {

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

// The messages for a file that cannot be read, one that cannot be written, and
// one that does not fit in the memory left.
std::string OpenError(const std::string& path);      // Unable to open file "PATH"
std::string CreateError(const std::string& path);    // Unable to create file "PATH"
std::string NoMemoryError(const std::string& path);  // Not enough memory to open file "PATH"

// Reads the whole of a regular file into *bytes. A missing file, a folder, a
// device, a pipe, no permission, or more than `limit` bytes give false and
// OpenError(path) in *error; memory running out gives NoMemoryError(path).
// *bytes is then left as it was, and *reason, when asked for, says why in a
// few words for a command line: the system's ("No such file or directory",
// "Is a directory"), "Not a regular file" or "File too large"; empty when
// memory ran out.
bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* error, std::size_t limit = kNoLimit,
                   std::string* reason = nullptr);
// The same for the rest of an open stream such as standard input, which may
// be a pipe or a terminal; `name` stands for it in the messages.
bool ReadWholeStream(int fd, const std::string& name, std::string* bytes, std::string* error,
                     std::size_t limit = kNoLimit, std::string* reason = nullptr);

// The same reads a piece at a time, for a caller that needs no more of the
// file at once: `take` gets each piece (at most kReadPiece bytes) in order, and
// memory stays at one piece whatever the size. The refusals, messages and
// reasons are those above, without a limit; pieces taken before a read fails
// half way stay taken. What `take` throws goes through to the caller.
constexpr std::size_t kReadPiece = 1 << 18;
bool ReadFileInPieces(const std::string& path, const std::function<void(std::string_view)>& take, std::string* error,
                      std::string* reason = nullptr);
bool ReadStreamInPieces(int fd, const std::string& name, const std::function<void(std::string_view)>& take,
                        std::string* error, std::string* reason = nullptr);

// Writes `bytes` as the whole file at `path`. The new bytes go to a file in
// the same folder that has the old file's owner, group, mode, extended
// attributes and ACL before any byte goes in, and that replaces the old file,
// flushed to disk, only once complete. That file is unnamed until an instant
// before the replacement, so a save cut short, even by a kill, leaves the old
// file or the new; on a file system without unnamed files it is named and
// private from the start. A kill in the instant between naming and replacing
// (or, there, at any time) can leave the named file beside the document; its
// name says which process made it, and the next save or RemoveSaveLeftovers
// clears it away once that process is gone.
// Where the replacement cannot keep what the old file has (a folder the user
// may not write in, an owner or group the process may not give, other hard
// links, an attribute that cannot be copied, a file mounted onto its name),
// the old file is written in place instead, after room for the new size has
// been reserved, so that a full disk fails before a byte changes.
// A symlink is followed and its target written, except a link in a sticky
// folder that everyone may write in, which is followed only when it belongs
// to the user or to the folder's owner (the kernel's rule for such links). A
// read-only file is refused, as are a folder and a device. On failure the
// result is false with CreateError(path) in *error, the old file is untouched
// (unless an in-place write failed half way) and no temporary file is left.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error);
// The same for a file made of several pieces, written one after another.
bool WriteFileAtomically(const std::string& path, std::initializer_list<std::string_view> pieces, std::string* error);

// The same for a file that only the user may read, such as a recovery copy: a
// new file is made 0600 whatever the umask (one already there keeps its mode).
bool WritePrivateFile(const std::string& path, std::initializer_list<std::string_view> pieces, std::string* error);

// Makes the folder `path` and those missing above it, each new one 0700
// whatever the umask; `path` itself, when it is there already and the user's,
// is made 0700 too. False when it is not a folder in the end.
bool MakePrivateFolder(const std::string& path);

// Removes the temporary files that saves of `path` (a link is followed as a
// save follows it) left beside it when cut short, but only those of processes
// that no longer run: another zelto saving the same file keeps its own.
void RemoveSaveLeftovers(const std::string& path);

// For tests: `hook` is called in a save after its temporary file got its name
// and before that file replaces the document, where a test stops the process.
void SetNamedTemporaryHook(void (*hook)());

}  // namespace fileio
