// libFuzzer: the whole reading path of the table import (line split, charset
// detection and conversion, extraction) on any file bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "encoding/html_charset.h"
#include "encoding/utf8.h"
#include "platform/line_store.h"
#include "table/extract.h"
#include "table/table_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  table::TablesFromFileBytes(input);
  // A converted text is UTF-8; an unconverted one is the bytes themselves.
  const std::string text = encoding::ToUtf8IfDeclared(std::string(input));
  if (text != input && !encoding::IsValidUtf8(text)) std::abort();
  if (encoding::IsValidUtf8(input) && text != input) std::abort();
  const std::string lf = linestore::ToLf(input);
  if (lf.find('\r') != std::string::npos) std::abort();
  return 0;
}
