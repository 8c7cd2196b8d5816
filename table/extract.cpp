#include "table/extract.h"

#include <algorithm>
#include <cstring>

#include "encoding/ascii.h"
#include "platform/large_text.h"

namespace table {

namespace {

constexpr std::string_view kTableOpen = "<table";
constexpr std::string_view kTableClose = "</table>";
constexpr std::string_view kSpanNames[] = {"rowspan", "colspan"};  // colspan decides: it goes last

using encoding::EqualsNoCase;
using encoding::IsAsciiDigit;
using encoding::LowerAscii;

// The first occurrence of `lower` (lower case, starting with "<") at or after
// `from`, in any letter case; npos when there is none. The same as searching
// a lower-cased copy, without making one; "<" has no case, so memchr skips to
// each candidate.
std::size_t FindTagNoCase(std::string_view text, std::string_view lower, std::size_t from) {
  const std::size_t n = lower.size();
  while (from + n <= text.size()) {
    const void* hit = std::memchr(text.data() + from, '<', text.size() - n + 1 - from);
    if (!hit) break;
    const std::size_t i = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    if (EqualsNoCase(text.substr(i, n), lower)) return i;
    from = i + 1;
  }
  return std::string_view::npos;
}

const TagRow* FindRow(std::string_view name) {
  // Every row's name has 3 to 7 bytes; a longer name (a tag that is all one
  // word) is dropped without looking at the rest of it.
  if (name.size() < 3 || name.size() > 7) return nullptr;
  for (const TagRow& row : TagTable)
    if (EqualsNoCase(name, row.name)) return &row;
  return nullptr;
}

// The first index of "rowspan" and of "colspan" at or after `from`, in any
// letter case (npos when absent), in one pass over the tag: the cell tags of
// word processors carry long style attributes.
void FindSpanNames(std::string_view tag, std::size_t from, std::size_t (&found)[2]) {
  found[0] = found[1] = std::string_view::npos;
  const std::size_t n = kSpanNames[0].size();  // both names have 7 letters
  for (std::size_t i = from; i + n <= tag.size(); ++i) {
    const char c = LowerAscii(tag[i]);
    const std::size_t which = c == 'r' ? 0 : c == 'c' ? 1 : 2;
    if (which == 2 || found[which] != std::string_view::npos) continue;
    if (EqualsNoCase(tag.substr(i, n), kSpanNames[which])) {
      found[which] = i;
      if (found[1 - which] != std::string_view::npos) break;
    }
  }
}

void AppendCleanTag(std::string& out, std::string_view tag) {
  std::size_t p = 0;
  while (p < tag.size() && tag[p] != ' ' && tag[p] != '>') ++p;
  const TagRow* row = FindRow(tag.substr(0, p));
  if (!row) return;
  Span span;
  if (p < tag.size() && tag[p] == ' ') span = ExtractSpan(tag, p);
  if (span.digits.empty()) {
    out.append(row->plain);
    return;
  }
  out.append(row->span_prefix);
  // Both numbers are kept: a cell merged across rows and columns needs both.
  if (span.name == kSpanNames[1] && !span.rowspan.empty()) out.append(" rowspan=\"").append(span.rowspan).append("\"");
  out.append(" ").append(span.name).append("=\"").append(span.digits).append("\">");
}

void AppendTag(std::string& out, std::string_view raw, std::string& tag_buffer) {
  const bool has_line_break = std::memchr(raw.data(), '\n', raw.size()) || std::memchr(raw.data(), '\r', raw.size());
  if (!has_line_break) {
    AppendCleanTag(out, raw);
    return;
  }
  // Line breaks inside a tag are dropped without leaving anything in their place.
  tag_buffer.clear();
  for (char c : raw)
    if (c != '\r' && c != '\n') tag_buffer.push_back(c);
  AppendCleanTag(out, tag_buffer);
}

// Walks one table from its "<table" at `b`: copies the text between tags and
// cleans every tag, up to and including the first "</table>" behind `b`.
// Returns the index behind that "</table>", or npos when there is none.
//
// A pass of the extraction searches "</table>" from where the pass before it
// ended, and a "</table>" ahead of the "<table" only makes an empty pass; so
// each table in fact ends at the first "</table>" behind its start. That one
// always closes a tag of the walk: "</table" holds no ">", so its ">" is the
// first one behind whichever "<" the tag around it starts with. The walk
// therefore finds the table's end itself, and the text is read only once.
std::size_t WalkTable(std::string_view html, std::size_t b, std::string& out, std::string& tag_buffer) {
  const char* const data = html.data();
  std::size_t i = b;
  while (true) {
    const void* lt = std::memchr(data + i, '<', html.size() - i);
    if (!lt) return std::string_view::npos;
    const std::size_t start = static_cast<std::size_t>(static_cast<const char*>(lt) - data);
    out.append(data + i, start - i);
    // Quotes and comments mean nothing here: the first ">" ends the tag.
    const void* gt = std::memchr(data + start, '>', html.size() - start);
    if (!gt) return std::string_view::npos;
    const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(gt) - data);
    AppendTag(out, html.substr(start, end - start + 1), tag_buffer);
    const std::size_t close = end + 1 - kTableClose.size();
    if (end + 1 - start >= kTableClose.size() && EqualsNoCase(html.substr(close, kTableClose.size()), kTableClose))
      return end + 1;
    i = end + 1;
  }
}

}  // namespace

std::string ExtractTables(std::string_view html) {
  std::string out;
  // The tables are rarely bigger than the page: room for them at once spares
  // copying a big result as it grows (pages not written to cost nothing).
  largetext::Reserve(out, html.size());
  std::string tag_buffer;
  std::size_t pos = 0;
  while (true) {
    const std::size_t b = FindTagNoCase(html, kTableOpen, pos);
    if (b == std::string_view::npos) break;
    const std::size_t mark = out.size();
    const std::size_t after = WalkTable(html, b, out, tag_buffer);
    if (after == std::string_view::npos) {
      // No "</table>" behind this "<table": the extraction ends without it.
      out.resize(mark);
      break;
    }
    pos = after;
  }
  return out;
}

std::string CleanTag(std::string_view tag) {
  std::string out;
  AppendCleanTag(out, tag);
  return out;
}

Span ExtractSpan(std::string_view tag, std::size_t name_end) {
  Span span;
  // Every name in the tag table has at least 3 bytes, so the search starts
  // inside the tag name and covers all of the attributes.
  const std::size_t from = name_end >= 3 ? name_end - 3 : 0;
  std::size_t found[2];
  FindSpanNames(tag, from, found);
  for (std::size_t n = 0; n < 2; ++n) {
    const std::size_t q = found[n];
    if (q == std::string_view::npos) continue;
    std::string digits;
    const std::size_t last = std::min(q + SpanWindowLast, tag.size() - 1);
    for (std::size_t k = q + SpanWindowFirst; k <= last; ++k) {
      if (IsAsciiDigit(tag[k])) digits.push_back(tag[k]);
      if (tag[k] == ' ') break;
    }
    if (n == 0) span.rowspan = digits;
    span.name = std::string(kSpanNames[n]);
    span.digits = std::move(digits);
  }
  return span;
}

}  // namespace table
