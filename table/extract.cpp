#include "table/extract.h"

#include <algorithm>
#include <cstring>

namespace table {

namespace {

constexpr std::string_view kTableOpen = "<table";
constexpr std::string_view kTableClose = "</table>";
constexpr std::string_view kSpanNames[] = {"rowspan", "colspan"};  // colspan decides: it goes last

// Only A to Z change, so a lower-cased text keeps its length and positions.
constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsNoCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (LowerAscii(text[i]) != lower[i]) return false;
  return true;
}

// The first occurrence of `lower` (lower case) at or after `from`, in any
// letter case; npos when there is none. The same as searching a lower-cased
// copy, without making one.
std::size_t FindNoCase(std::string_view text, std::string_view lower, std::size_t from) {
  const std::size_t n = lower.size();
  if (n == 0 || text.size() < n) return std::string_view::npos;
  const std::size_t last = text.size() - n;  // the last start that fits
  const char first = lower[0];
  const bool caseless_first = first < 'a' || first > 'z';
  for (std::size_t i = from; i <= last; ++i) {
    if (caseless_first) {
      // "<" has no case: let memchr skip to the next candidate.
      const void* hit = std::memchr(text.data() + i, first, last - i + 1);
      if (!hit) return std::string_view::npos;
      i = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    } else if (LowerAscii(text[i]) != first) {
      continue;
    }
    if (EqualsNoCase(text.substr(i, n), lower)) return i;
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
  if (span.name == kSpanNames[1] && !span.rowspan.empty())
    out.append(" rowspan=\"").append(span.rowspan).append("\"");
  out.append(" ").append(span.name).append("=\"").append(span.digits).append("\">");
}

// Copies the text between tags and cleans every tag of one fragment, which
// ends with ">", so that every "<" in it finds its ">".
void WalkFragment(std::string_view fragment, std::string& out, std::string& tag_buffer) {
  std::size_t i = 0;
  while (i < fragment.size()) {
    const void* lt = std::memchr(fragment.data() + i, '<', fragment.size() - i);
    const std::size_t start = lt ? static_cast<std::size_t>(static_cast<const char*>(lt) - fragment.data())
                                 : fragment.size();
    out.append(fragment, i, start - i);
    if (start == fragment.size()) break;
    // Quotes and comments mean nothing here: the first ">" ends the tag.
    std::size_t end = fragment.find('>', start);
    if (end == std::string_view::npos) end = fragment.size() - 1;  // cannot happen; stay safe
    const std::string_view raw = fragment.substr(start, end - start + 1);
    if (raw.find_first_of("\r\n") == std::string_view::npos) {
      AppendCleanTag(out, raw);
    } else {
      // Line breaks inside a tag are dropped without leaving anything in their place.
      tag_buffer.clear();
      for (char c : raw)
        if (c != '\r' && c != '\n') tag_buffer.push_back(c);
      AppendCleanTag(out, tag_buffer);
    }
    i = end + 1;
  }
}

}  // namespace

std::string ExtractTables(std::string_view html) {
  std::string out;
  std::string tag_buffer;
  std::size_t pos = 0;
  // The last "<table" and "</table>" found. A pass whose "</table>" lies ahead
  // of its "<table" finds the same "<table" again; keeping it saves a rescan,
  // so every byte is searched at most once for each of the two.
  std::size_t b = 0, e = 0;
  bool have_b = false, have_e = false;
  while (true) {
    if (!have_b || b < pos) {
      b = FindNoCase(html, kTableOpen, pos);
      have_b = true;
    }
    if (!have_e || e < pos) {
      e = FindNoCase(html, kTableClose, pos);
      have_e = true;
    }
    if (b == std::string_view::npos || e == std::string_view::npos) break;
    const std::size_t after = e + kTableClose.size();
    if (b < e) WalkFragment(html.substr(b, after - b), out, tag_buffer);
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
  for (std::string_view name : kSpanNames) {
    const std::size_t q = FindNoCase(tag, name, from);
    if (q == std::string_view::npos) continue;
    std::string digits;
    const std::size_t last = std::min(q + SpanWindowLast, tag.size() - 1);
    for (std::size_t k = q + SpanWindowFirst; k <= last; ++k) {
      if (IsDigit(tag[k])) digits.push_back(tag[k]);
      if (tag[k] == ' ') break;
    }
    if (name == kSpanNames[0]) span.rowspan = digits;
    span.name = std::string(name);
    span.digits = std::move(digits);
  }
  return span;
}

}  // namespace table
