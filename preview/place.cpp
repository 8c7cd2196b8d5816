#include "preview/place.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_io.h"
#include "platform/unique_fd.h"

namespace preview {

namespace {
constexpr std::string_view kPrefix = "preview-";
constexpr std::string_view kSuffix = ".html";
constexpr std::string_view kPart = ".new";  // a copy being written
constexpr std::string_view kFreshX = "XXXXXX";

// The process the digits `s` name, or 0.
pid_t DigitsAt(std::string_view s) {
  if (s.empty() || s.size() > 9) return 0;
  pid_t pid = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// The process a copy's name names ("preview-PID.html", or the same being
// written), or 0 for a name of another kind.
pid_t ProcessOf(std::string_view name) {
  if (name.size() > kPart.size() && name.substr(name.size() - kPart.size()) == kPart)
    name.remove_suffix(kPart.size());
  if (name.size() <= kPrefix.size() + kSuffix.size() || name.substr(0, kPrefix.size()) != kPrefix ||
      name.substr(name.size() - kSuffix.size()) != kSuffix)
    return 0;
  return DigitsAt(name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size()));
}

std::string FreshPrefix() { return "zelto-" + std::to_string(::geteuid()) + "-"; }

// The pattern mkdtemp fills in for a process's fresh folder.
std::string FreshPattern(const std::string& temp_dir, pid_t pid) {
  return temp_dir + "/" + FreshPrefix() + std::to_string(pid) + "-" + std::string(kFreshX);
}

// The process a fresh folder's name ("zelto-UID-PID-XXXXXX") names, or 0.
pid_t ProcessOfFolder(std::string_view name) {
  const std::string prefix = FreshPrefix();
  if (name.size() <= prefix.size() + 1 + kFreshX.size() || name.substr(0, prefix.size()) != prefix ||
      name[name.size() - kFreshX.size() - 1] != '-')
    return 0;
  return DigitsAt(name.substr(prefix.size(), name.size() - prefix.size() - kFreshX.size() - 1));
}

bool Ended(pid_t pid) { return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

// A folder, not a link to one, of the user's own.
bool OwnFolder(int fd, struct stat* st) { return fd >= 0 && ::fstat(fd, st) == 0 && st->st_uid == ::geteuid(); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}
}  // namespace

std::string RuntimeFolder(const char* runtime_dir) {
  // A relative runtime folder is no valid one, as for every XDG variable.
  if (!runtime_dir || runtime_dir[0] != '/') return {};
  struct stat st;
  if (::lstat(runtime_dir, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
    return {};
  return std::string(runtime_dir) + "/zelto";
}

std::string TempFolder(const char* tmpdir) {
  if (tmpdir && tmpdir[0] == '/') return tmpdir;
  return "/tmp";
}

PreviewFile::PreviewFile(std::string folder, pid_t pid) : pid_(pid) { PlaceIn(std::move(folder)); }

PreviewFile::PreviewFile(FreshFolderIn fresh, pid_t pid) : temp_dir_(std::move(fresh.temp_dir)), pid_(pid) {
  PlaceIn(FreshPattern(temp_dir_, pid));
}

PreviewFile::PreviewFile() : pid_(::getpid()) {
  std::string runtime = RuntimeFolder(std::getenv("XDG_RUNTIME_DIR"));
  if (runtime.empty()) {
    temp_dir_ = TempFolder(std::getenv("TMPDIR"));
    runtime = FreshPattern(temp_dir_, pid_);
  }
  PlaceIn(std::move(runtime));
}

void PreviewFile::PlaceIn(std::string folder) {
  folder_ = std::move(folder);
  path_ = folder_ + "/" + std::string(kPrefix) + std::to_string(pid_) + std::string(kSuffix);
}

PreviewFile::~PreviewFile() {
  if (!made_) return;
  ::unlink(path_.c_str());
  ::rmdir(folder_.c_str());  // fails, as it should, while another zelto has its file there
}

bool PreviewFile::MakeFreshFolder() {
  std::string name = FreshPattern(temp_dir_, pid_);
  // mkdtemp makes the folder itself, mode 0700, under a name that was free.
  if (!::mkdtemp(&name[0])) return false;
  PlaceIn(std::move(name));
  return true;
}

bool PreviewFile::MakeFolder() {
  if (!temp_dir_.empty()) {
    if (!made_) RemoveLeftFolders();
    fileio::Fd dir(made_ ? ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1);
    struct stat st;
    // Made by this object and as it was left; gone or changed, a new one.
    if (!(OwnFolder(dir.get(), &st) && (st.st_mode & 077) == 0) && !MakeFreshFolder()) return false;
  } else {
    if (::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST) return false;
    // In a runtime folder only the user may enter, only the user can have
    // made it; still, a link is no folder of the user's own.
    fileio::Fd dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (!OwnFolder(dir.get(), &st)) return false;
    if ((st.st_mode & 0777) != 0700 && ::fchmod(dir.get(), 0700) != 0) return false;
    if (!made_) RemoveLeftCopies();
  }
  made_ = true;
  return true;
}

void PreviewFile::RemoveLeftCopies() const {
  DIR* dir = ::opendir(folder_.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    // A process that is gone, not one of another user that may not be signalled.
    if (Ended(ProcessOf(entry->d_name))) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// The fresh folders of this user's processes that ended without removing
// theirs, with all in them: only those processes wrote there.
void PreviewFile::RemoveLeftFolders() const {
  DIR* temp = ::opendir(temp_dir_.c_str());
  if (!temp) return;
  while (const dirent* entry = ::readdir(temp)) {
    if (!Ended(ProcessOfFolder(entry->d_name))) continue;
    const int fd = ::openat(::dirfd(temp), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (!OwnFolder(fd, &st)) {
      if (fd >= 0) ::close(fd);
      continue;
    }
    if (DIR* left = ::fdopendir(fd)) {
      while (const dirent* file = ::readdir(left)) ::unlinkat(fd, file->d_name, 0);  // "." and ".." fail
      ::closedir(left);
    } else {
      ::close(fd);
    }
    ::unlinkat(::dirfd(temp), entry->d_name, AT_REMOVEDIR);
  }
  ::closedir(temp);
}

bool PreviewFile::Write(const std::vector<std::string_view>& pieces, std::string* error) {
  if (!MakeFolder()) {
    *error = fileio::CreateError(path_);
    return false;
  }
  const fileio::Fd dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  const std::string name = path_.substr(folder_.size() + 1);
  const std::string part = name + std::string(kPart);
  // The copy is always a new file: what has the name now, the user's or not,
  // is replaced, never written through.
  ::unlinkat(dir.get(), part.c_str(), 0);
  const int out = ::openat(dir.get(), part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  bool ok = out >= 0;
  // Small pieces go out together: a copy with a mark in every tag has
  // thousands, and a write for each costs more than making the copy.
  constexpr std::size_t kChunk = 64 * 1024;
  std::string buffer;
  for (std::string_view piece : pieces) {
    if (!ok) break;
    if (buffer.size() + piece.size() > kChunk) {
      ok = WriteAll(out, buffer);
      buffer.clear();
    }
    if (piece.size() >= kChunk) ok = ok && WriteAll(out, piece);
    else buffer.append(piece);
  }
  ok = ok && WriteAll(out, buffer);
  if (out >= 0 && ::close(out) != 0) ok = false;
  ok = ok && ::renameat(dir.get(), part.c_str(), dir.get(), name.c_str()) == 0;
  if (!ok) {
    if (out >= 0) ::unlinkat(dir.get(), part.c_str(), 0);
    *error = fileio::CreateError(path_);
  }
  return ok;
}

}  // namespace preview
