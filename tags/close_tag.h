#pragma once
// The closing tag zelto adds as a tag is typed: after the ">" that ends an
// opening tag, its closing tag; after "</", the rest of the closing tag of the
// innermost element still open.
#include <cstddef>
#include <string>
#include <string_view>

namespace tags {

struct Closing {
  std::string text;          // what goes in at the caret; empty for nothing
  bool caret_after = false;  // the caret goes behind it; else it stays before it
};

// `typed` has just gone in before `caret`. Nothing for void elements, tags
// written as self-closing, in comments, scripts, styles and attribute values,
// and where the same closing tag follows already.
Closing ClosingFor(std::string_view text, std::size_t caret, char typed);

}  // namespace tags
