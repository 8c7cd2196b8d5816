#include "platform/file_io.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdint>
#include <fcntl.h>
#include <initializer_list>
#include <new>
#include <optional>
#include <poll.h>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {

namespace {

// Closes a descriptor when it goes out of scope, unless released.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now and tells whether the kernel reported a late write error.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string DirName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symlinks, also a dangling last one, so that the file they point to
// gets written and the links stay links. False on a loop.
bool ResolveLinks(std::string path, std::string* resolved) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *resolved = path;
      return true;
    }
    std::string target(static_cast<std::size_t>(st.st_size) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), &target[0], target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return false;
    target.resize(static_cast<std::size_t>(n));
    path = (!target.empty() && target[0] == '/') ? target : DirName(path) + "/" + target;
  }
  return false;
}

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

// Creates a new file beside the target, with a name nobody else uses. Made with
// mode 0666 so that the umask applies as for any new file.
int CreateTemporary(const std::string& dir, const std::string& base, std::string* name) {
  // A long file name plus the suffix could pass the file system's limit.
  const std::string stem = dir + "/." + base.substr(0, 200) + ".zelto-";
  std::mt19937_64 random(static_cast<std::uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^ ::getpid()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = stem + std::to_string(random() % 1000000000ULL);
    const int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Flushes the folder so that the rename itself survives a crash; a folder
// that cannot be flushed does not undo a write that has already succeeded.
void SyncFolder(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool WriteResolved(const std::string& target, std::initializer_list<std::string_view> pieces) {
  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return false;  // a folder or a device is not replaced
  // The rename would get past a file's own read-only mark; writing in place would not.
  if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
  const std::string base = BaseName(target);
  if (base.empty()) return false;
  const std::string dir = DirName(target);

  std::string temp;
  Fd fd(CreateTemporary(dir, base, &temp));
  if (fd.get() < 0) return false;
  bool ok = true;
  for (std::string_view piece : pieces) ok = ok && WriteAll(fd.get(), piece);
  if (ok && exists) {
    // Owner first: changing it may clear the set-id bits that the mode then restores.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
      (void)!::fchown(fd.get(), old.st_uid, old.st_gid);
    ok = ::fchmod(fd.get(), old.st_mode & 07777) == 0;
  }
  ok = ok && ::fsync(fd.get()) == 0;
  ok = fd.Close() && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(dir);
  return true;
}

}  // namespace

std::string OpenError(const std::string& path) { return "Unable to open file \"" + path + "\""; }
std::string CreateError(const std::string& path) { return "Unable to create file \"" + path + "\""; }
std::string OutOfMemoryError(const std::string& path) { return "Not enough memory to open file \"" + path + "\""; }

namespace {

// Why a read stopped, when it did.
struct ReadFailure {
  bool out_of_memory = false;
  std::string reason;
};

bool Fail(const std::string& name, const ReadFailure& failure, std::string* error, std::string* reason) {
  *error = failure.out_of_memory ? OutOfMemoryError(name) : OpenError(name);
  if (reason) *reason = failure.reason;
  return false;
}

ReadFailure SystemFailure(int error_number) { return {false, std::strerror(error_number)}; }

// Reads `fd` to its end into *bytes, taking `size` bytes (what the file
// reports) in one go first. The size is a hint: files under /proc report
// none, and a file may grow while it is read.
std::optional<ReadFailure> ReadToEnd(int fd, std::size_t size, std::size_t limit, std::string* bytes) {
  try {
    std::string data(size, '\0');
    std::size_t used = 0;
    while (used < data.size()) {
      const ssize_t n = ::read(fd, &data[used], data.size() - used);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return SystemFailure(errno);
      if (n == 0) break;
      used += static_cast<std::size_t>(n);
    }
    const bool maybe_more = used == data.size();
    data.resize(used);
    char chunk[1 << 16];
    while (maybe_more) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // A stream left non-blocking by whoever opened it: wait for it.
        pollfd wait = {fd, POLLIN, 0};
        if (::poll(&wait, 1, -1) < 0 && errno != EINTR) return SystemFailure(errno);
        continue;
      }
      if (n < 0) return SystemFailure(errno);
      if (n == 0) break;
      if (static_cast<std::size_t>(n) > limit - data.size()) return SystemFailure(EFBIG);
      data.append(chunk, static_cast<std::size_t>(n));
    }
    bytes->swap(data);
  } catch (const std::bad_alloc&) {
    return ReadFailure{true, {}};
  } catch (const std::length_error&) {
    return ReadFailure{true, {}};
  }
  return std::nullopt;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* error, std::size_t limit,
                   std::string* reason) {
  // Non-blocking, so that a named pipe without a writer does not hang the open.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return Fail(path, SystemFailure(errno), error, reason);
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) return Fail(path, SystemFailure(errno), error, reason);
  // Only a regular file has an end: a pipe or a device may never give one.
  if (S_ISDIR(st.st_mode)) return Fail(path, SystemFailure(EISDIR), error, reason);
  if (!S_ISREG(st.st_mode)) return Fail(path, {false, "Not a regular file"}, error, reason);
  // Checked before anything is allocated for the bytes.
  if (static_cast<std::uint64_t>(st.st_size) > limit) return Fail(path, SystemFailure(EFBIG), error, reason);
  if (const auto failure = ReadToEnd(fd.get(), static_cast<std::size_t>(st.st_size), limit, bytes))
    return Fail(path, *failure, error, reason);
  return true;
}

bool ReadWholeStream(int fd, const std::string& name, std::string* bytes, std::string* error, std::size_t limit,
                     std::string* reason) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return Fail(name, SystemFailure(errno), error, reason);
  if (S_ISDIR(st.st_mode)) return Fail(name, SystemFailure(EISDIR), error, reason);
  // A regular file's size is known: more than the limit is refused at once.
  std::size_t size = 0;
  if (S_ISREG(st.st_mode)) {
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    const std::uint64_t left = at >= 0 && at < st.st_size ? static_cast<std::uint64_t>(st.st_size - at) : 0;
    if (left > limit) return Fail(name, SystemFailure(EFBIG), error, reason);
    size = static_cast<std::size_t>(left);
  }
  if (const auto failure = ReadToEnd(fd, size, limit, bytes)) return Fail(name, *failure, error, reason);
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  return WriteFileAtomically(path, {bytes}, error);
}

bool WriteFileAtomically(const std::string& path, std::initializer_list<std::string_view> pieces,
                         std::string* error) {
  std::string target;
  if (path.empty() || !ResolveLinks(path, &target) || !WriteResolved(target, pieces)) {
    *error = CreateError(path);
    return false;
  }
  return true;
}

}  // namespace fileio
