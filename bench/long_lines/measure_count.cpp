/*
 * Profiles who has text measured: a hook handed to measuredtext takes the stack on some calls,
 * turns its frames into a chain of names and counts equal chains in one map. Nothing is counted
 * until SampleMeasuringCallers has set the hook; a reset empties the map but leaves the hook in
 * place.
 */
#include "bench/long_lines/measure_count.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <map>
#include <memory>

#include "tests/support/measured_text.h"

namespace {

std::map<std::string, std::size_t> callers;

bool Boring(const std::string& name) {
  for (const char* prefix : {"pango_", "wxCairo", "wxGCDC", "wxGraphics", "wxDC", "wxWindowDC", "g_", "gtk_", "_g",
                             "std::", "bench::", "(anonymous", "measuredtext::"})
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}

void Sample(std::size_t calls_before) {
  if (calls_before % 64 != 0) return;
  void* frames[48];
  const int n = backtrace(frames, 48);
  std::string chain;
  int kept = 0;
  // Frame 0 is this function itself.
  for (int i = 1; i < n && kept < 7; ++i) {
    Dl_info info{};
    if (!dladdr(frames[i], &info) || !info.dli_sname) continue;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status),
                                                 std::free);
    std::string name = status == 0 && plain ? plain.get() : info.dli_sname;
    name = name.substr(0, name.find('('));
    // The search keeps recursion from filling the chain. It also drops a name cut to nothing at a
    // leading parenthesis, as an empty string is always found.
    if (Boring(name) || chain.find(name) != std::string::npos) continue;
    chain += (chain.empty() ? "" : " < ") + name;
    ++kept;
  }
  // A stack with no name kept counts under an empty chain, so the total still equals the samples
  // taken.
  ++callers[chain];
}

}  // namespace

namespace bench {

void SampleMeasuringCallers() { measuredtext::OnEach(Sample); }
void ResetMeasuringCallers() { callers.clear(); }

std::vector<std::pair<std::string, std::size_t>> MeasuringCallers() {
  std::vector<std::pair<std::string, std::size_t>> list(callers.begin(), callers.end());
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return list;
}

}  // namespace bench
