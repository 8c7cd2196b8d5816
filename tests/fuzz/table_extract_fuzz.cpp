// libFuzzer: the table extraction on any bytes, held to the literal reference
// version on inputs small enough for it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "table/extract.h"
#include "tests/table/reference_extract.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string out = table::ExtractTables(input);
  if (size <= 8192 && out != reference::ExtractTables(input)) std::abort();

  // The same bytes as one tag: cut at the first ">", line breaks removed.
  std::string tag;
  for (char c : input) {
    if (c == '\r' || c == '\n') continue;
    tag.push_back(c);
    if (c == '>') break;
  }
  if (table::CleanTag(tag) != reference::CleanTag(tag)) std::abort();
  for (std::size_t p = 0; p <= tag.size() && p < 64; ++p) table::ExtractSpan(tag, p);
  return 0;
}
