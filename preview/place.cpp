#include "preview/place.h"

#include <cerrno>
#include <cstdlib>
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

PreviewFile::PreviewFile(std::string folder, pid_t pid)
    : folder_(std::move(folder)), path_(folder_ + "/preview-" + std::to_string(pid) + ".html") {}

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

bool PreviewFile::Write(std::initializer_list<std::string_view> pieces, std::string* error) {
  if (!MakeFolder()) {
    *error = fileio::CreateError(path_);
    return false;
  }
  written_ = true;  // a failed write may leave an old copy to remove
  return fileio::WriteFileAtomically(path_, pieces, error);
}

}  // namespace preview
