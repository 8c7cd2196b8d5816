#pragma once
// Where the copy of the page that the browser is shown lives: a folder only
// the user can have made and nobody else can have entered, one file in it for
// each zelto process, replaced at each preview and removed when the process
// ends. The user's own file is never written, and no name that was there
// before zelto made it is ever written through.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace preview {

// "zelto" in the user's runtime folder ($XDG_RUNTIME_DIR), when that is an
// absolute path to a folder (not a link) of the user's own that nobody else
// may enter; empty otherwise, for a folder of each process's own in the temp
// folder.
std::string RuntimeFolder(const char* runtime_dir);
// $TMPDIR when it is absolute, or /tmp.
std::string TempFolder(const char* tmpdir);

class PreviewFile {
 public:
  // The file "preview-PID.html" in `folder`, made with mode 0700 when missing.
  // Its parent must be closed to others (a runtime folder): what is in it is
  // the user's own.
  PreviewFile(std::string folder, pid_t pid);
  // The file "preview-PID.html" in a folder of its own that the first write
  // makes in `temp_dir` under a name nobody can foresee.
  struct FreshFolderIn {
    std::string temp_dir;
  };
  PreviewFile(FreshFolderIn fresh, pid_t pid);
  // This process's file: in RuntimeFolder() when there is one, otherwise in a
  // fresh folder in TempFolder().
  PreviewFile();
  // Removes the file, and the folder when no other process has a file there.
  ~PreviewFile();
  PreviewFile(const PreviewFile&) = delete;
  PreviewFile& operator=(const PreviewFile&) = delete;

  // Known once MakeFolder has made a fresh folder; until then the pattern of
  // its name.
  const std::string& Folder() const { return folder_; }
  const std::string& Path() const { return path_; }

  // Makes the folder when missing; false when it cannot be made, or is a
  // link, or not the user's own. A runtime folder that others may enter is
  // closed to them. The first time, the copies of processes that ended
  // without removing theirs (killed, or crashed) are removed.
  bool MakeFolder();

  // Writes the pieces, one after another, as the whole file: under a new name
  // first, then renamed over the old copy, so the browser never reads half a
  // page. False with the message in *error when the file cannot be written.
  bool Write(const std::vector<std::string_view>& pieces, std::string* error);

 private:
  void PlaceIn(std::string folder);
  bool MakeFreshFolder();
  void RemoveLeftCopies() const;
  void RemoveLeftFolders() const;

  std::string temp_dir_;  // empty for a given folder
  pid_t pid_ = 0;
  std::string folder_;
  std::string path_;
  bool made_ = false;  // the folder checked or made at least once: a copy may be there
};

}  // namespace preview
