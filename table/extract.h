#pragma once
// Cutting the tables out of an HTML text and reducing their markup to bare
// table, row, cell and list tags, with at most their row and column spans.
// Bytes are never converted: text between tags passes through unchanged.
// No wx header: the converter, the fuzzer and the benchmarks use it alone.
#include <string>
#include <string_view>

namespace table {

// One row of the tag table: a tag name (lower case, with its "<" or "</"), the
// form written when the tag carries no span number, and the prefix written in
// front of the span attribute when it does.
struct TagRow {
  std::string_view name;
  std::string_view plain;
  std::string_view span_prefix;
};

inline constexpr TagRow TagTable[] = {
    {"<table", "<table>", "<table"},
    {"<tr", "  <tr>\r\n", "  <tr"},
    {"<th", "    <th>", "    <th"},
    {"<td", "    <td>", "    <td"},
    {"</table", "</table>", "</table>"},
    {"</tr", "  </tr>\r\n", "  </tr>\r\n"},
    {"</th", "</th>\r\n", "</th>\r\n"},
    {"</td", "</td>\r\n", "</td>\r\n"},
    {"<ul", "<ul>", "<ul>"},
    {"<ol", "<ol>", "<ol>"},
    {"<li", "<li>", "<li>"},
    {"</ul", "</ul>", "</ul>"},
    {"</ol", "</ol>", "</ol>"},
    {"</li", "</li>", "</li>"},
};

// The span window: the digits of a span attribute are looked for from 8 to 16
// bytes after the first letter of its name, that is behind the name and the
// "=" that follows it.
inline constexpr std::size_t SpanWindowFirst = 8;
inline constexpr std::size_t SpanWindowLast = 16;

// What ExtractSpan read from one tag.
struct Span {
  std::string name;     // "colspan" when it occurs, else "rowspan" when it occurs, else empty
  std::string digits;   // the digits in that attribute's window; may be empty
  std::string rowspan;  // the digits in rowspan's window, also when colspan decides
};

// The cleaned markup of every table of `html`, one after another in text
// order; empty when there is no complete table. A table runs from a
// "<table" through the first "</table>" behind it, in any letter case.
std::string ExtractTables(std::string_view html);

// The replacement of one tag (from its "<" through its ">", line breaks
// already removed): its bare form from TagTable, or empty when it is dropped.
std::string CleanTag(std::string_view tag);

// The span attributes of `tag`; `name_end` is the index (from 0) of the space
// that ends the tag name. Each name is looked for anywhere from just inside the
// tag name on, also inside another attribute's value.
Span ExtractSpan(std::string_view tag, std::size_t name_end);

}  // namespace table
