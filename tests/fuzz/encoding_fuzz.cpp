// libFuzzer: the encodings on any bytes. In every code page, decoding then
// encoding gives the bytes back and decoding gives UTF-8; whatever is put into
// a page (Fit) is written and read back as it shows; telling the encoding and
// counting characters never fail; the quick walk over well-formed UTF-8
// agrees with a character at a time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "encoding/encoding.h"
#include "encoding/utf8.h"

namespace {
void Check(bool holds) {
  if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  using encoding::Encoding;
  for (const Encoding e : {Encoding::Windows1251, Encoding::Koi8R, Encoding::Cp866}) {
    const std::string text = encoding::Decode(bytes, e);
    Check(encoding::IsValidUtf8(text));
    Check(encoding::Encode(text, e) == bytes);
    // The bytes taken as text typed or pasted into a page in `e`.
    const std::optional<std::string> fit = encoding::Fit(bytes, e);
    const std::string shown = fit ? *fit : std::string(bytes);
    Check(encoding::Decode(encoding::Encode(bytes, e), e) == shown);
    Check(encoding::Decode(encoding::Encode(shown, e), e) == shown);
  }
  // Well-formed as a character at a time tells, from the start and again
  // from past the first byte that starts no character.
  const auto first_bad = [&](std::size_t i) {
    while (i < size && encoding::NextChar(bytes, i).length != 0) i += encoding::NextChar(bytes, i).length;
    return i;
  };
  const std::size_t bad = first_bad(0);
  Check(encoding::SkipWellFormed(bytes, 0, size) == bad);
  Check(encoding::IsValidUtf8(bytes) == (bad == size));
  std::size_t next = bad + 1;
  while (next < size && encoding::IsContinuation(bytes[next])) ++next;
  if (next < size) Check(encoding::SkipWellFormed(bytes, next, size) == first_bad(next));
  const Encoding found = encoding::Detect(bytes);
  Check(found != Encoding::Utf8 || encoding::IsValidUtf8(bytes));
  Check(encoding::Encode(encoding::Decode(bytes, found), found) == bytes);
  const std::size_t chars = encoding::CountChars(bytes);
  Check(chars <= size && (size == 0) == (chars == 0));
  Check(encoding::CountColumns(bytes, 1) == chars);
  Check(encoding::CountColumns(bytes, 4) >= chars);
  encoding::DeclaredCharset(bytes);
  return 0;
}
