#include "preview/base.h"

#include <filesystem>
#include <system_error>

#include "markup/url.h"

namespace preview {

namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view s, std::size_t at, std::string_view prefix) {
  if (s.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (Lower(s[at + i]) != prefix[i]) return false;
  return true;
}

std::size_t FindNoCase(std::string_view s, std::size_t from, std::string_view what) {
  for (std::size_t i = from; i + what.size() <= s.size(); ++i)
    if (StartsWithNoCase(s, i, what)) return i;
  return std::string_view::npos;
}

// The end of a tag whose name ends at `from`: just past its ">", quoted
// values passed over; the page's end when it has none.
std::size_t TagEnd(std::string_view page, std::size_t from) {
  char quote = 0;
  for (std::size_t i = from; i < page.size(); ++i) {
    const char c = page[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return page.size();
}

// Whether a tag's attributes (the bytes after its name) hold an href.
bool HasHref(std::string_view attributes) {
  for (std::size_t at = 0; (at = FindNoCase(attributes, at, "href")) != std::string_view::npos; at += 4) {
    if (at == 0 || !IsSpace(attributes[at - 1])) continue;
    std::size_t after = at + 4;
    while (after < attributes.size() && IsSpace(attributes[after])) ++after;
    if (after < attributes.size() && attributes[after] == '=') return true;
  }
  return false;
}

struct Scan {
  std::optional<std::size_t> after_head;
  bool own_base = false;
};

Scan ScanPage(std::string_view page) {
  Scan scan;
  std::size_t i = 0;
  while ((i = page.find('<', i)) != std::string_view::npos) {
    if (page.substr(i, 4) == "<!--") {
      const std::size_t end = page.find("-->", i + 4);
      if (end == std::string_view::npos) break;
      i = end + 3;
      continue;
    }
    std::size_t name_end = i + 1;
    while (name_end < page.size() && (IsAlpha(page[name_end]) || IsDigit(page[name_end]))) ++name_end;
    const std::string_view name = page.substr(i + 1, name_end - i - 1);
    if (name.empty()) {
      ++i;
      continue;
    }
    const std::size_t end = TagEnd(page, name_end);
    const auto is = [&](std::string_view tag) { return name.size() == tag.size() && StartsWithNoCase(name, 0, tag); };
    if (is("head") && !scan.after_head) scan.after_head = end;
    if (is("base") && HasHref(page.substr(name_end, end - name_end))) scan.own_base = true;
    i = end;
    // What a script or a style sheet holds is no markup.
    for (std::string_view raw : {"script", "style"}) {
      if (!is(raw)) continue;
      const std::size_t close = FindNoCase(page, i, std::string("</") + std::string(raw));
      i = close == std::string_view::npos ? page.size() : close;
    }
  }
  return scan;
}

// Without a head the base goes first, but behind a byte order mark and a
// doctype: a page that does not open with its doctype is drawn in quirks mode.
std::size_t TopOf(std::string_view page) {
  std::size_t at = page.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  const std::size_t bom_end = at;
  while (at < page.size() && IsSpace(page[at])) ++at;
  if (StartsWithNoCase(page, at, "<!doctype")) return TagEnd(page, at + 9);
  return bom_end;
}

}  // namespace

std::string PercentEncodePath(std::string_view path) { return markup::PercentEncode(path, {"/"}); }

std::string FileUrl(std::string_view absolute_path) { return "file://" + PercentEncodePath(absolute_path); }

std::optional<BaseInsert> BaseFor(std::string_view page, const std::string& page_path) {
  if (page_path.empty()) return std::nullopt;
  const Scan scan = ScanPage(page);
  if (scan.own_base) return std::nullopt;
  std::error_code no_folder;  // the current folder gone: the path as it is
  const std::filesystem::path full = std::filesystem::absolute(page_path, no_folder);
  const std::string absolute = no_folder ? page_path : full.string();
  const std::string folder = absolute.substr(0, absolute.rfind('/') + 1);
  return BaseInsert{scan.after_head ? *scan.after_head : TopOf(page), "<base href=\"" + FileUrl(folder) + "\">"};
}

}  // namespace preview
