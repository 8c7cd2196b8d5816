#pragma once
// A recovery copy's bytes: a short header with what Save needs besides the
// text (the document's name, its encoding and its line ends), then the page
// exactly as Save would write it. No wx header.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "encoding/encoding.h"

namespace recovery {

// What goes with the text.
struct Record {
  std::string name;  // the document's file; empty for a page without one
  encoding::Encoding encoding = encoding::Encoding::Utf8;
  bool crlf = false;  // lines end with CR LF

  bool operator==(const Record& other) const {
    return name == other.name && encoding == other.encoding && crlf == other.crlf;
  }
};

// The header for a page of `size` bytes; the page follows it.
std::string Header(const Record& record, std::uint64_t size);

// A copy's header read from the start of its bytes, and where its page
// begins. None when they are no copy (a file of something else, a header cut
// short or of a later version).
struct Parsed {
  Record record;
  std::uint64_t size = 0;          // the page's bytes, as the header says
  std::size_t header_length = 0;  // where the page begins
};
std::optional<Parsed> ParseHeader(std::string_view bytes);

// The page of a whole copy: none when the bytes are no copy or the page is
// not there whole (the header gives its size).
std::optional<std::string_view> Page(std::string_view bytes, const Parsed& parsed);

}  // namespace recovery
