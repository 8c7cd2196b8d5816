#include "preview/base.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "encoding/ascii.h"
#include "encoding/encoding.h"
#include "markup/url.h"

namespace preview {

namespace {

using encoding::FindNoCase;
using encoding::IsAsciiLetter;
using encoding::StartsWithNoCase;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Whether a name is `lower` in any case.
bool Is(std::string_view name, std::string_view lower) { return encoding::EqualsNoCase(name, lower); }

struct Attribute {
  std::string_view name;
  std::size_t name_end;  // offset in the page
  bool has_value;
  std::size_t value_at;  // offset in the page
  std::string_view value;
};

// Reads the attributes of a tag whose name ends at `i` as a browser does
// (quotes count only around a value) and gives each to `each`. Just past the
// tag's ">"; npos when the page ends inside the tag, which a browser then
// drops.
template <class Each>
std::size_t ReadTag(std::string_view page, std::size_t i, Each each) {
  const std::size_t n = page.size();
  const auto ends_name = [](char c) { return IsSpace(c) || c == '/' || c == '>' || c == '='; };
  while (i < n) {
    if (IsSpace(page[i]) || page[i] == '/') {
      ++i;
      continue;
    }
    if (page[i] == '>') return i + 1;
    const std::size_t name_at = i++;  // a leading "=" is part of the name
    while (i < n && !ends_name(page[i])) ++i;
    Attribute attribute{page.substr(name_at, i - name_at), i, false, 0, {}};
    while (i < n && IsSpace(page[i])) ++i;
    if (i < n && page[i] == '=') {
      ++i;
      while (i < n && IsSpace(page[i])) ++i;
      attribute.has_value = true;
      if (i < n && (page[i] == '"' || page[i] == '\'')) {
        const std::size_t close = page.find(page[i], i + 1);
        if (close == std::string_view::npos) return std::string_view::npos;
        attribute.value_at = i + 1;
        i = close + 1;
        attribute.value = page.substr(attribute.value_at, close - attribute.value_at);
      } else {
        attribute.value_at = i;
        while (i < n && !IsSpace(page[i]) && page[i] != '>') ++i;
        attribute.value = page.substr(attribute.value_at, i - attribute.value_at);
      }
    }
    each(attribute);
  }
  return std::string_view::npos;
}
// Where an <a>'s or <area>'s href that leads within the page (empty, or
// only a fragment) starts, behind the spaces a browser passes over; nothing
// for one that leads elsewhere.
std::optional<std::size_t> WithinPage(std::string_view href) {
  std::size_t at = 0;
  while (at < href.size() && IsSpace(href[at])) ++at;
  if (at == href.size() || href[at] == '#') return at;
  return std::nullopt;
}

struct Scan {
  std::optional<std::size_t> after_head;
  bool own_base = false;
  std::vector<std::size_t> within_page;  // where each such href's value starts
  std::vector<std::size_t> bare_href;    // where each href without "=" ends
  std::vector<std::size_t> start_tags;   // where the name of each start tag ends
};

// The elements whose insides are text, not markup, up to their end tag.
constexpr std::string_view kRawText[] = {"script", "style", "title", "textarea", "xmp", "iframe", "noembed", "noframes"};

// Reads the page's markup as a browser's tokenizer does, as far as the base
// and links go.
Scan ScanPage(std::string_view page) {
  Scan scan;
  constexpr std::size_t npos = std::string_view::npos;
  std::size_t i = 0;
  while ((i = page.find('<', i)) != npos) {
    if (page.substr(i, 4) == "<!--") {
      const std::size_t end = page.find("-->", i + 4);
      if (end == npos) break;
      i = end + 3;
      continue;
    }
    const char first = i + 1 < page.size() ? page[i + 1] : '\0';
    if (first == '!' || first == '?') {  // a doctype, or what browsers take for a comment
      i = page.find('>', i);
      if (i == npos) break;
      continue;
    }
    const bool end_tag = first == '/';
    const std::size_t name_at = i + (end_tag ? 2 : 1);
    if (name_at >= page.size() || !IsAsciiLetter(page[name_at])) {
      ++i;  // no tag: a "<" in the text
      continue;
    }
    std::size_t name_end = name_at;
    while (name_end < page.size() && !IsSpace(page[name_end]) && page[name_end] != '/' && page[name_end] != '>')
      ++name_end;
    const std::string_view name = end_tag ? std::string_view() : page.substr(name_at, name_end - name_at);
    const bool base = Is(name, "base"), link = Is(name, "a") || Is(name, "area");
    // Only a tag's first href counts, in a browser too.
    std::optional<Attribute> href;
    const std::size_t end = ReadTag(page, name_end, [&](const Attribute& attribute) {
      if (!href && Is(attribute.name, "href")) href = attribute;
    });
    if (end == npos) break;  // the page ends inside the tag, which a browser then drops
    if (href && base && href->has_value) scan.own_base = true;
    if (href && link && !href->has_value) scan.bare_href.push_back(href->name_end);
    if (href && link && href->has_value)
      if (const std::optional<std::size_t> at = WithinPage(href->value)) scan.within_page.push_back(href->value_at + *at);
    if (Is(name, "head") && !scan.after_head) scan.after_head = end;
    if (!end_tag) scan.start_tags.push_back(name_end);
    i = end;
    for (std::string_view raw : kRawText) {
      if (!Is(name, raw)) continue;
      std::size_t close = i;
      while ((close = FindNoCase(page, std::string("</") + std::string(raw), close)) != npos) {
        const std::size_t after = close + 2 + raw.size();
        if (after == page.size() || IsSpace(page[after]) || page[after] == '/' || page[after] == '>') break;
        close = after;
      }
      i = close == npos ? page.size() : close;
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
  // A doctype ends at its first ">", in a browser too; without one it is no
  // doctype.
  if (StartsWithNoCase(page, "<!doctype", at)) {
    const std::size_t end = page.find('>', at);
    if (end != std::string_view::npos) return end + 1;
  }
  return bom_end;
}

}  // namespace

std::string PercentEncodePath(std::string_view path) { return markup::PercentEncode(path, {"/"}); }

std::string FileUrl(std::string_view absolute_path) { return "file://" + PercentEncodePath(absolute_path); }

namespace {

// The base and the links within the page, in no order.
std::vector<Insert> Inserts(std::string_view page, const Scan& scan, const std::string& page_path,
                            std::string_view copy_url) {
  if (page_path.empty() || scan.own_base) return {};
  std::error_code no_folder;  // the current folder gone: the path as it is
  const std::filesystem::path full = std::filesystem::absolute(page_path, no_folder);
  const std::string absolute = no_folder ? page_path : full.string();
  const std::string folder = absolute.substr(0, absolute.rfind('/') + 1);
  std::vector<Insert> inserts;
  inserts.push_back({scan.after_head ? *scan.after_head : TopOf(page), "<base href=\"" + FileUrl(folder) + "\">"});
  // The copy's address is a file: URL, percent-encoded: nothing in it needs
  // quoting in any kind of attribute value.
  for (std::size_t at : scan.within_page) inserts.push_back({at, std::string(copy_url)});
  for (std::size_t at : scan.bare_href) inserts.push_back({at, "=\"" + std::string(copy_url) + "\""});
  return inserts;
}

void SortByPlace(std::vector<Insert>& inserts) {
  std::stable_sort(inserts.begin(), inserts.end(), [](const Insert& a, const Insert& b) { return a.at < b.at; });
}

}  // namespace

std::vector<Insert> PreviewInserts(std::string_view page, const std::string& page_path, std::string_view copy_url) {
  std::vector<Insert> inserts = Inserts(page, ScanPage(page), page_path, copy_url);
  SortByPlace(inserts);
  return inserts;
}

// The marks come in the order of the page, apart from the parser's moves: the
// last one up to the line is found by halves, then the last before it that
// has a box of its own.
const std::string_view kLineScript =
    "<script>addEventListener('hashchange', function () {"
    " var asked = /^#zelto-line-(\\d+)$/.exec(location.hash); if (!asked) return;"
    " var line = Number(asked[1]), all = document.querySelectorAll('[data-zelto-line]');"
    " var low = 0, high = all.length - 1, at = -1;"
    " while (low <= high) { var middle = (low + high) >> 1;"
    "  if (Number(all[middle].getAttribute('data-zelto-line')) <= line) { at = middle; low = middle + 1; }"
    "  else high = middle - 1; }"
    " while (at >= 0 && all[at].getClientRects().length == 0) --at;"
    " if (at >= 0) all[at].scrollIntoView({block: 'nearest'}); });</script>";

std::vector<Insert> PaneInserts(std::string_view page, const std::string& page_path, std::string_view copy_url,
                                std::string_view charset) {
  const Scan scan = ScanPage(page);
  const std::size_t head = scan.after_head ? *scan.after_head : TopOf(page);
  std::vector<Insert> inserts;
  // In this order where they meet: the charset first, as the parser reads it.
  if (!charset.empty() && encoding::DeclaredCharset(page).empty())
    inserts.push_back({head, "<meta charset=\"" + std::string(charset) + "\">"});
  for (Insert& insert : Inserts(page, scan, page_path, copy_url)) inserts.push_back(std::move(insert));
  inserts.push_back({head, std::string(kLineScript)});
  inserts.reserve(inserts.size() + scan.start_tags.size());
  // The tags come in the order of the page: lines are counted on from the last.
  std::size_t line = 1, counted_to = 0;
  const std::string attribute = " " + std::string(kLineAttribute) + "=\"";
  for (std::size_t at : scan.start_tags) {
    line += static_cast<std::size_t>(std::count(page.begin() + counted_to, page.begin() + at, '\n'));
    counted_to = at;
    inserts.push_back({at, attribute + std::to_string(line) + "\""});
  }
  SortByPlace(inserts);
  return inserts;
}

std::string WithInserts(std::string_view page, const std::vector<Insert>& inserts) {
  std::size_t size = page.size();
  for (const Insert& insert : inserts) size += insert.text.size();
  std::string out;
  out.reserve(size);
  std::size_t from = 0;
  for (const Insert& insert : inserts) {
    out.append(page.substr(from, insert.at - from));
    out.append(insert.text);
    from = insert.at;
  }
  out.append(page.substr(from));
  return out;
}

}  // namespace preview
