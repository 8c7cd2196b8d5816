// Saving a whole file: the new bytes go to a file beside the old one that is
// given everything the old one has before any byte goes in, and that replaces
// it only once complete; where that cannot keep what the old file has, the
// old file is written in place. The contract is in file_io.h.
#include "platform/file_io.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_attributes.h"
#include "platform/save_leftovers.h"
#include "platform/unique_fd.h"

namespace fileio {

namespace {

using Pieces = std::initializer_list<std::string_view>;

void (*named_temporary_hook)() = nullptr;

// Links

// The kernel's rule for links in shared folders (fs.protected_symlinks): a
// link in a sticky folder that everyone may write in is followed only when it
// belongs to the user or to the folder's owner. Anyone else may have planted
// it there to have a save replace one of the user's own files.
bool MayFollow(const std::string& link, uid_t link_owner) {
  struct stat dir;
  if (::stat(DirName(link).c_str(), &dir) != 0) return false;
  const bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
  return !shared || link_owner == ::geteuid() || link_owner == dir.st_uid;
}

// Follows symlinks, also a dangling last one, so that the file they point to
// gets written and the links stay links. The save then works on that file by
// name, out of reach of the kernel's rule for links, so the rule is applied
// here. False on a loop and on a link that may not be followed.
bool ResolveLinks(std::string path, std::string* resolved) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *resolved = path;
      return true;
    }
    if (!MayFollow(path, st.st_uid)) return false;
    std::string target(static_cast<std::size_t>(st.st_size) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), &target[0], target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return false;
    target.resize(static_cast<std::size_t>(n));
    path = (!target.empty() && target[0] == '/') ? target : DirName(path) + "/" + target;
  }
  return false;
}

// Bytes

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool WritePieces(int fd, Pieces pieces) {
  for (std::string_view piece : pieces)
    if (!WriteAll(fd, piece)) return false;
  return true;
}

off_t TotalSize(Pieces pieces) {
  std::size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  return static_cast<off_t>(size);
}

// Flushes the folder so that the rename itself survives a crash; a folder
// that cannot be flushed does not undo a write that has already succeeded.
void SyncFolder(const std::string& dir) {
  Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

// Calls `make` (which makes something under the name it is given and fails
// with EEXIST when the name is taken) with fresh names from `stem` until one
// is free. The name used is left in *name.
template <class Make>
bool UnderFreshName(const std::string& stem, std::string* name, Make make) {
  std::mt19937_64 random(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^ ::getpid()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = stem + std::to_string(random() % 1000000000ULL);
    if (make(*name)) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// The file for the new bytes, in the target's folder. Unnamed where the file
// system allows, so that nobody sees it and a save cut short by a kill or a
// crash leaves nothing behind; elsewhere under a name nobody else uses, taken
// away again unless it replaced the target. Its name says which process made
// it (save_leftovers.h), so that what a kill leaves is cleared away later.
class Temporary {
 public:
  enum class Placed { kYes, kNotHere, kNo };

  ~Temporary() {
    if (!name_.empty()) ::unlink(name_.c_str());
  }

  // Creates it with `mode`, which the umask limits as for any new file.
  bool Create(const std::string& target, mode_t mode) {
    const std::string dir = DirName(target);
    stem_ = OwnTemporaryStem(target);
    // The unnamed file gets its name through /proc, which may be missing.
    if (::access(kSelf, X_OK) == 0) {
      fd_.Reset(::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
      if (fd_.get() >= 0) return true;
      // A file system without unnamed files says so; older kernels say EISDIR.
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    }
    std::string name;
    if (!UnderFreshName(stem_, &name, [&](const std::string& n) {
          fd_.Reset(::open(n.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
          return fd_.get() >= 0;
        }))
      return false;
    name_ = name;
    return true;
  }

  int fd() const { return fd_.get(); }

  // Puts the file in the target's place in one step. kNotHere when the target
  // cannot be replaced by another file (a file mounted onto its name).
  Placed Replace(const std::string& target) {
    if (name_.empty() && !Name()) return Placed::kNo;
    if (named_temporary_hook) named_temporary_hook();
    if (::rename(name_.c_str(), target.c_str()) != 0)
      return errno == EBUSY || errno == EXDEV ? Placed::kNotHere : Placed::kNo;
    name_.clear();
    return Placed::kYes;
  }

 private:
  static constexpr const char* kSelf = "/proc/self/fd";

  // Gives the unnamed file a name, the last moment before the rename. Linux
  // cannot link an unnamed file over an existing name, so a kill right after
  // this leaves the named file beside the target.
  bool Name() {
    const std::string self = std::string(kSelf) + "/" + std::to_string(fd_.get());
    std::string name;
    if (!UnderFreshName(stem_, &name, [&](const std::string& n) {
          return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, n.c_str(), AT_SYMLINK_FOLLOW) == 0;
        }))
      return false;
    name_ = name;
    return true;
  }

  Fd fd_;
  std::string stem_;
  std::string name_;  // empty while the file has no name
};

// What the old file has

// Gives the new file the old one's owner and group. False when this process
// may not give them.
bool KeepOwner(int fd, const struct stat& old) {
  struct stat now;
  if (::fstat(fd, &now) != 0) return false;
  if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
  return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

// Gives the new file the old one's permission bits, set-id bits included (so
// after the owner, whose change clears them). False when they did not all stick.
bool KeepMode(int fd, const struct stat& old) {
  struct stat now;
  return ::fchmod(fd, old.st_mode & 07777) == 0 && ::fstat(fd, &now) == 0 &&
         (now.st_mode & 07777) == (old.st_mode & 07777);
}

// The two ways to save

enum class Outcome { kDone, kFailed, kInPlace };  // kInPlace: write the old file in place instead

// Writes the new bytes to a temporary file that has all the old file has
// before any byte goes in, and puts it in the old file's place once complete
// and flushed. `old` is null for a new file.
Outcome Replace(const std::string& target, const struct stat* old, Pieces pieces, mode_t new_mode) {
  const Outcome cannot_keep = old ? Outcome::kInPlace : Outcome::kFailed;
  Temporary temp;
  // A new file gets the mode asked for (limited by the umask or the folder's
  // default ACL); a replacement starts private until it has the old file's.
  if (!temp.Create(target, old ? 0600 : new_mode)) return cannot_keep;  // such as a folder the user may not write in
  if (old && !(KeepOwner(temp.fd(), *old) && CopyAttributes(target, temp.fd()) && KeepMode(temp.fd(), *old)))
    return Outcome::kInPlace;
  if (!WritePieces(temp.fd(), pieces) || ::fsync(temp.fd()) != 0) return Outcome::kFailed;
  switch (temp.Replace(target)) {
    case Temporary::Placed::kYes: SyncFolder(DirName(target)); return Outcome::kDone;
    case Temporary::Placed::kNotHere: return cannot_keep;
    case Temporary::Placed::kNo: break;
  }
  return Outcome::kFailed;
}

// Makes the file system find room for `size` bytes before any is written, so
// that a full disk stops the save before a byte of the old file changes.
// Whatever a failed reservation added past the old end is cut off again.
bool Reserve(int fd, off_t size, off_t old_size) {
  if (size == 0 || ::posix_fallocate(fd, 0, size) == 0) return true;
  struct stat now;
  if (::fstat(fd, &now) == 0 && now.st_size > old_size) (void)!::ftruncate(fd, old_size);
  return false;
}

// Writes the new bytes over the old ones in the file itself, which keeps all
// the file has (owner, other names, attributes, a mount onto it) but is not
// atomic.
bool WriteInPlace(const std::string& target, const struct stat& old, Pieces pieces) {
  Fd fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK));
  struct stat now;
  if (fd.get() < 0 || ::fstat(fd.get(), &now) != 0) return false;
  if (now.st_dev != old.st_dev || now.st_ino != old.st_ino) return false;  // put in its place meanwhile
  const off_t size = TotalSize(pieces);
  return Reserve(fd.get(), size, now.st_size) && WritePieces(fd.get(), pieces) && ::ftruncate(fd.get(), size) == 0 &&
         ::fsync(fd.get()) == 0;
}

bool WriteResolved(const std::string& target, Pieces pieces, mode_t new_mode) {
  if (BaseName(target).empty()) return false;
  RemoveStaleTemporaries(target);
  struct stat old;
  if (::lstat(target.c_str(), &old) != 0) return errno == ENOENT && Replace(target, nullptr, pieces, new_mode) == Outcome::kDone;
  if (!S_ISREG(old.st_mode)) return false;  // a folder or a device is not replaced
  // The rename would get past a file's own read-only mark; writing in place would not.
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
  // The file's other names would keep the old bytes after a rename.
  const Outcome outcome = old.st_nlink > 1 ? Outcome::kInPlace : Replace(target, &old, pieces, new_mode);
  return outcome == Outcome::kDone || (outcome == Outcome::kInPlace && WriteInPlace(target, old, pieces));
}

}  // namespace

void RemoveSaveLeftovers(const std::string& path) {
  std::string target;
  if (!path.empty() && ResolveLinks(path, &target) && !BaseName(target).empty()) RemoveStaleTemporaries(target);
}

void SetNamedTemporaryHook(void (*hook)()) { named_temporary_hook = hook; }

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  return WriteFileAtomically(path, {bytes}, error);
}

bool WriteFileAtomically(const std::string& path, Pieces pieces, std::string* error) {
  std::string target;
  if (path.empty() || !ResolveLinks(path, &target) || !WriteResolved(target, pieces, 0666)) {
    *error = CreateError(path);
    return false;
  }
  return true;
}

bool WritePrivateFile(const std::string& path, Pieces pieces, std::string* error) {
  std::string target;
  if (path.empty() || !ResolveLinks(path, &target) || !WriteResolved(target, pieces, 0600)) {
    *error = CreateError(path);
    return false;
  }
  return true;
}

bool MakePrivateFolder(const std::string& path) {
  if (path.empty()) return false;
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    // The umask may take bits of a new folder away, never add them.
    if (::mkdir(part.c_str(), 0700) == 0) ::chmod(part.c_str(), 0700);
    if (slash == std::string::npos) break;
  }
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (st.st_uid == ::geteuid() && (st.st_mode & 07777) != 0700) ::chmod(path.c_str(), 0700);
  return true;
}

}  // namespace fileio
