// libFuzzer: what a preview copy gets inserted (its <base>, the copy's address
// in links within the page) on any page bytes, and for any page path when the
// input holds a NUL (the path before it, the page after it). The inserts lie
// in the page, in order; a named page without a base of its own gets one base
// naming its folder; and the copy is final: a preview of it gets nothing more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "preview/base.h"

namespace {
constexpr std::string_view kCopy = "file:///run/user/1000/zelto/preview-7.html";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view page(reinterpret_cast<const char*>(data), size);
  std::string path = "/home/u/мой сайт/page.htm";
  if (const std::size_t nul = page.find('\0'); nul != std::string_view::npos) {
    path = std::string(page.substr(0, nul));
    page.remove_prefix(nul + 1);
  }
  const std::vector<preview::Insert> inserts = preview::PreviewInserts(page, path, kCopy);
  if (path.empty() && !inserts.empty()) std::abort();

  const std::string folder = path.substr(0, path.rfind('/') + 1);
  const std::string base = "<base href=\"" + preview::FileUrl(folder) + "\">";
  std::string shown;
  std::size_t from = 0, bases = 0;
  for (const preview::Insert& insert : inserts) {
    if (insert.at < from || insert.at > page.size()) std::abort();
    if (insert.text.rfind("<base href=\"file://", 0) == 0) {
      ++bases;
      if (path[0] == '/' && insert.text != base) std::abort();
    } else if (insert.text.find(kCopy) == std::string::npos) {
      std::abort();
    }
    shown.append(page.substr(from, insert.at - from)).append(insert.text);
    from = insert.at;
  }
  shown.append(page.substr(from));
  if (bases != (inserts.empty() ? 0 : 1)) std::abort();
  if (!inserts.empty() && !preview::PreviewInserts(shown, path, kCopy).empty()) std::abort();
  return 0;
}
