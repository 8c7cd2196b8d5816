// libFuzzer: a recovery copy's header on any bytes (a copy is a file on disk,
// which anything may have changed). Reading never fails; what is read is
// within the bytes, and a header read back writes the same header again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "recovery/copy_format.h"

namespace {
void Check(bool holds) {
  if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto parsed = recovery::ParseHeader(bytes);
  if (!parsed) return 0;
  Check(parsed->header_length <= bytes.size());
  Check(recovery::Header(parsed->record, parsed->size) == bytes.substr(0, parsed->header_length));
  if (const auto page = recovery::Page(bytes, *parsed)) Check(page->size() == parsed->size);
  return 0;
}
