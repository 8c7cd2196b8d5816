#include "platform/process_tag.h"

#include <cstdio>
#include <optional>
#include <unistd.h>

namespace fileio {

namespace {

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

bool AllDigits(const std::string& s) {
  if (s.empty() || s.size() > 20) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string OwnProcessTag() {
  const std::string pid = std::to_string(::getpid());
  const std::optional<unsigned long long> start = StartTime(pid);
  return pid + "-" + (start ? std::to_string(*start) : "0");
}

bool ProcessGone(const std::string& tag) {
  const std::size_t dash = tag.find('-');
  if (dash == std::string::npos) return false;
  const std::string pid = tag.substr(0, dash);
  const std::string start = tag.substr(dash + 1);
  if (!AllDigits(pid) || !AllDigits(start)) return false;
  // Without /proc nothing can be told about any process: keep everything.
  if (::access("/proc/self/stat", R_OK) != 0 || start == "0") return false;
  const std::optional<unsigned long long> now = StartTime(pid);
  // A process that runs under the same number since another moment is another process.
  return !now || std::to_string(*now) != start;
}

}  // namespace fileio
