#pragma once
// The copy of a page that the browser is shown gets a <base> naming the saved
// page's folder, so that its relative links, pictures and style sheets load
// from beside the page and not from beside the copy.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace preview {

// The path with every byte but letters, digits, "-", ".", "_", "~" and "/"
// written as %XX ("/a b/Я" gives "/a%20b/%D0%AF").
std::string PercentEncodePath(std::string_view path);

// "file://" and the percent-encoded absolute path.
std::string FileUrl(std::string_view absolute_path);

struct BaseInsert {
  std::size_t at;   // byte offset in the page
  std::string tag;  // <base href="file:///folder/of/the/page/">
};

// Where the base for a page saved at `page_path` goes and what it says: right
// after the first <head…> tag; without one at the top, behind a byte order
// mark and a doctype, which must stay first. Comments and the insides of
// scripts and style sheets are passed over. Nothing for an unnamed page (an
// empty path) and for a page with a <base href> of its own. A relative path
// counts from the current folder.
std::optional<BaseInsert> BaseFor(std::string_view page, const std::string& page_path);

}  // namespace preview
