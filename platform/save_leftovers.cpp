// A save gives its temporary file a name an instant before the rename that
// puts it in the document's place; a kill between the two leaves it there.
// The name says which process made it, so the next save or open clears it
// away once that process is gone, and never while it runs.
#include "platform/save_leftovers.h"

#include "platform/process_tag.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {

namespace {

// A long file name plus the suffix could pass the file system's limit.
constexpr std::size_t kNameKept = 200;

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Whether `rest` (a name with its stem taken off) is "PID-START-RANDOM" of a
// process that no longer runs.
bool LeftByAGoneProcess(const std::string& rest) {
  const std::size_t last = rest.rfind('-');
  if (last == std::string::npos || !AllDigits(rest.substr(last + 1))) return false;
  return ProcessGone(rest.substr(0, last));
}

std::string Stem(const std::string& target) { return "." + BaseName(target).substr(0, kNameKept) + ".zelto-"; }

}  // namespace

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

std::string OwnTemporaryStem(const std::string& target) {
  return DirName(target) + "/" + Stem(target) + OwnProcessTag() + "-";
}

void RemoveStaleTemporaries(const std::string& target) {
  const std::string dir = DirName(target);
  const std::string stem = Stem(target);
  DIR* folder = ::opendir(dir.c_str());
  if (!folder) return;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name.compare(0, stem.size(), stem) != 0 || !LeftByAGoneProcess(name.substr(stem.size()))) continue;
    struct stat st;
    const std::string path = dir + "/" + name;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
  ::closedir(folder);
}

}  // namespace fileio
