#pragma once
// Where the copy of the page that the browser is shown lives: a folder only
// the user may enter, one file in it for each zelto process, replaced at each
// preview and removed when the process ends. The user's own file is never
// written.
#include <initializer_list>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace preview {

// "zelto" in the user's runtime folder ($XDG_RUNTIME_DIR, given absolute), or
// "/tmp/zelto-UID" without one.
std::string PreviewFolder(const char* runtime_dir, uid_t uid);
// The folder for this process's user and environment.
std::string PreviewFolder();

class PreviewFile {
 public:
  // The file "preview-PID.html" in `folder`; nothing is made yet.
  PreviewFile(std::string folder, pid_t pid);
  // This process's file in PreviewFolder().
  PreviewFile();
  // Removes the file, and the folder when no other process has a file there.
  ~PreviewFile();
  PreviewFile(const PreviewFile&) = delete;
  PreviewFile& operator=(const PreviewFile&) = delete;

  const std::string& Folder() const { return folder_; }
  const std::string& Path() const { return path_; }

  // Writes the pieces, one after another, as the whole file (through the safe
  // writer, so the browser never reads half a page). The folder is made with
  // mode 0700 when missing; one that is not the user's own, or is a symlink,
  // is refused, and one that others may enter is closed to them. The first
  // write also removes the copies of processes that ended without removing
  // theirs (killed, or crashed). False with the message in *error when the
  // file cannot be written.
  bool Write(std::initializer_list<std::string_view> pieces, std::string* error);

 private:
  bool MakeFolder() const;
  void RemoveLeftCopies() const;

  std::string folder_;
  std::string path_;
  bool written_ = false;
};

}  // namespace preview
