// A save gives its temporary file a name an instant before the rename that
// puts it in the document's place; a kill between the two leaves it there.
// The name says which process made it, so the next save or open clears it
// away once that process is gone, and never while it runs.
#include "platform/save_leftovers.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {

namespace {

// A long file name plus the suffix could pass the file system's limit.
constexpr std::size_t kNameKept = 200;

// Field 22 of /proc/PID/stat: when the process started, in clock ticks since
// boot. Together with the number it names one process for good. None when
// the process does not run (or /proc is missing).
std::optional<unsigned long long> StartTime(const std::string& pid) {
  FILE* file = std::fopen(("/proc/" + pid + "/stat").c_str(), "re");
  if (!file) return std::nullopt;
  char line[1024];
  const std::size_t n = std::fread(line, 1, sizeof line - 1, file);
  std::fclose(file);
  line[n] = '\0';
  // The command name in parentheses may hold spaces and parentheses.
  const char* p = nullptr;
  for (const char* c = line; *c; ++c)
    if (*c == ')') p = c;
  if (!p) return std::nullopt;
  unsigned long long start = 0;
  // After ") ": state, then fields 4 to 21, then the start time.
  if (std::sscanf(p + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                  &start) != 1)
    return std::nullopt;
  return start;
}

// Read at each save, not kept: a forked child is another process.
std::string OwnTag() {
  const std::string pid = std::to_string(::getpid());
  const std::optional<unsigned long long> start = StartTime(pid);
  return pid + "-" + (start ? std::to_string(*start) : "0") + "-";
}

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Whether `rest` (a name with its stem taken off) is "PID-START-RANDOM" of a
// process that no longer runs. A process that runs under the same number
// since another moment is another process.
bool LeftByAGoneProcess(const std::string& rest) {
  const std::size_t first = rest.find('-');
  const std::size_t second = first == std::string::npos ? first : rest.find('-', first + 1);
  if (second == std::string::npos) return false;
  const std::string pid = rest.substr(0, first);
  const std::string start = rest.substr(first + 1, second - first - 1);
  if (!AllDigits(pid) || !AllDigits(start) || !AllDigits(rest.substr(second + 1))) return false;
  // Without /proc nothing can be told about any process: keep everything.
  if (::access("/proc/self/stat", R_OK) != 0 || start == "0") return false;
  const std::optional<unsigned long long> now = StartTime(pid);
  return !now || std::to_string(*now) != start;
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

std::string OwnTemporaryStem(const std::string& target) { return DirName(target) + "/" + Stem(target) + OwnTag(); }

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
