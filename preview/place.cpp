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

std::string PreviewFolder(const char* runtime_dir, uid_t uid) {
  // A relative runtime folder is no valid one, as for every XDG variable.
  if (runtime_dir && runtime_dir[0] == '/') return std::string(runtime_dir) + "/zelto";
  return "/tmp/zelto-" + std::to_string(uid);
}

std::string PreviewFolder() { return PreviewFolder(std::getenv("XDG_RUNTIME_DIR"), ::geteuid()); }

namespace {
constexpr std::string_view kPrefix = "preview-";
constexpr std::string_view kSuffix = ".html";

// The process a copy's name names, or 0 for a name of another kind.
pid_t ProcessOf(std::string_view name) {
  if (name.size() <= kPrefix.size() + kSuffix.size() || name.substr(0, kPrefix.size()) != kPrefix ||
      name.substr(name.size() - kSuffix.size()) != kSuffix)
    return 0;
  const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  if (digits.size() > 9) return 0;
  pid_t pid = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}
}  // namespace

PreviewFile::PreviewFile(std::string folder, pid_t pid)
    : folder_(std::move(folder)),
      path_(folder_ + "/" + std::string(kPrefix) + std::to_string(pid) + std::string(kSuffix)) {}

PreviewFile::PreviewFile() : PreviewFile(PreviewFolder(), ::getpid()) {}

PreviewFile::~PreviewFile() {
  if (!written_) return;
  ::unlink(path_.c_str());
  ::rmdir(folder_.c_str());  // fails, as it should, while another zelto has its file there
}

bool PreviewFile::MakeFolder() const {
  if (::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST) return false;
  // Made now or before, by the user or by someone else in a shared /tmp: it
  // must be a folder of the user's own, not a link to one.
  fileio::Fd dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st;
  if (dir.get() < 0 || ::fstat(dir.get(), &st) != 0 || st.st_uid != ::geteuid()) return false;
  return (st.st_mode & 0777) == 0700 || ::fchmod(dir.get(), 0700) == 0;
}

void PreviewFile::RemoveLeftCopies() const {
  DIR* dir = ::opendir(folder_.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t pid = ProcessOf(entry->d_name);
    // A process that is gone, not one of another user that may not be signalled.
    if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

bool PreviewFile::Write(std::initializer_list<std::string_view> pieces, std::string* error) {
  if (!MakeFolder()) {
    *error = fileio::CreateError(path_);
    return false;
  }
  if (!written_) RemoveLeftCopies();
  written_ = true;  // a failed write may leave an old copy to remove
  return fileio::WriteFileAtomically(path_, pieces, error);
}

}  // namespace preview
