// libFuzzer: the words a reader sees, on any page bytes and any stretch of
// them, starting in any context (the input's first three bytes choose them).
// Every word has letters, is short, is well-formed UTF-8, and lies in pieces,
// in order, inside the stretch and what may be read past it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "encoding/utf8.h"
#include "spelling/page_words.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const auto at = static_cast<spelling::Context>(data[0] % 4);
  const std::string_view page(reinterpret_cast<const char*>(data + 3), size - 3);
  const std::size_t from = page.empty() ? 0 : data[1] % (page.size() + 1);
  const std::size_t to = from + data[2];
  for (const spelling::Word& word : spelling::ReaderWords(page, from, to, at)) {
    if (word.text.empty() || word.text.size() > spelling::kLongestWord) std::abort();
    if (!encoding::IsValidUtf8(word.text)) std::abort();
    if (word.pieces.empty() || word.From() < from || word.To() > to + spelling::kReadPast) std::abort();
    std::size_t last = word.From();
    for (const auto& [a, b] : word.pieces) {
      if (a < last || b <= a || b > page.size()) std::abort();
      last = b;
    }
  }
  return 0;
}
