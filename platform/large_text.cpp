#include "platform/large_text.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace largetext {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
// Below this a text's own pages are few, and a huge page's rounding is a
// large share of it.
constexpr std::size_t kWorthIt = std::size_t{4} << 20;

}  // namespace

void Reserve(std::string& text, std::size_t size) {
  text.reserve(size);
  if (text.capacity() < kWorthIt) return;
  // Only the whole huge pages inside the buffer: the rest is the allocator's.
  const auto begin = reinterpret_cast<std::uintptr_t>(text.data());
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (begin + text.capacity()) & ~(kHugePage - 1);
  // A kernel without them just says no, and the pages stay ordinary.
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

std::string Sized(std::size_t size) {
  std::string text;
  Reserve(text, size);
  text.resize(size);
  return text;
}

void Release(std::string& text, std::size_t spent) {
  if (spent > text.size()) spent = text.size();
  // Only pages that lie wholly inside the bytes: the allocator keeps its own
  // records just before and after them.
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(text.data());
  const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
  const std::uintptr_t last = (begin + spent) & ~(page - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

}  // namespace largetext
