#pragma once
// This process's resident memory, as the kernel counts it: for tests of how
// much a big text takes. No wx header.
#include <cstddef>
#include <fstream>
#include <limits>
#include <string>

namespace resident {

namespace detail {
inline std::size_t StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string key;
  std::size_t kb = 0;
  while (status >> key) {
    if (key == field && status >> kb) return kb * 1024;
    status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return 0;
}
}  // namespace detail

// Resident now, in bytes; 0 when it cannot be read.
inline std::size_t Now() { return detail::StatusBytes("VmRSS:"); }
// The most resident since the start or the last ResetPeak().
inline std::size_t Peak() { return detail::StatusBytes("VmHWM:"); }
// Starts the peak afresh from what is resident now; false where the kernel does not let it.
inline bool ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  return static_cast<bool>(clear << "5" << std::flush);
}

}  // namespace resident
