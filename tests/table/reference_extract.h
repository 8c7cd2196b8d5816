#pragma once
// A slow, literal second version of the table extraction, written step by step
// from its description (lower-cased copies, a fresh search from every pass's
// start, byte-by-byte copying), to hold the fast one to it on generated and
// fuzzed input. Only for tests; keep it obvious rather than quick.
#include <string>

#include "encoding/ascii.h"

namespace reference {

inline std::string Lower(const std::string& s) { return encoding::LowerAscii(s); }

struct Row {
  const char* name;
  const char* plain;
  const char* prefix;
};

inline const Row kRows[14] = {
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

// Digits of one span attribute's window, or nothing when the name is absent.
inline bool SpanDigits(const std::string& tag, std::size_t p, const std::string& attr, std::string& digits) {
  const std::string lower = Lower(tag);
  const std::size_t q = lower.find(attr, p >= 3 ? p - 3 : 0);
  if (q == std::string::npos) return false;
  digits.clear();
  for (std::size_t k = q + 8; k <= q + 16 && k < tag.size(); ++k) {
    if (tag[k] >= '0' && tag[k] <= '9') digits += tag[k];
    if (tag[k] == ' ') break;
  }
  return true;
}

inline std::string CleanTag(const std::string& tag) {
  std::size_t p = 0;
  std::string name;
  while (p < tag.size() && tag[p] != ' ' && tag[p] != '>') name += tag[p++];
  name = Lower(name);
  const Row* row = nullptr;
  for (const Row& r : kRows)
    if (name == r.name) row = &r;
  if (!row) return "";
  std::string rowspan, colspan;
  bool has_rowspan = false, has_colspan = false;
  if (p < tag.size() && tag[p] == ' ') {
    has_rowspan = SpanDigits(tag, p, "rowspan", rowspan);
    has_colspan = SpanDigits(tag, p, "colspan", colspan);
  }
  const std::string prefix = row->prefix;
  if (has_colspan) {
    if (colspan.empty()) return row->plain;
    if (has_rowspan && !rowspan.empty()) return prefix + " rowspan=\"" + rowspan + "\" colspan=\"" + colspan + "\">";
    return prefix + " colspan=\"" + colspan + "\">";
  }
  if (has_rowspan && !rowspan.empty()) return prefix + " rowspan=\"" + rowspan + "\">";
  return row->plain;
}

inline std::string ExtractTables(const std::string& text) {
  const std::string lower = Lower(text);
  std::string result;
  std::size_t start = 0;
  while (true) {
    const std::size_t b = lower.find("<table", start);
    const std::size_t e = lower.find("</table>", start);
    if (b == std::string::npos || e == std::string::npos) break;
    const std::string fragment = e > b ? text.substr(b, e - b + 8) : "";
    std::size_t i = 0;
    while (i < fragment.size()) {
      if (fragment[i] != '<') {
        result += fragment[i++];
        continue;
      }
      std::string tag;
      while (true) {
        const char c = fragment[i++];
        if (c != '\r' && c != '\n') tag += c;
        if (c == '>') break;
      }
      result += CleanTag(tag);
    }
    start = e + 8;
  }
  return result;
}

}  // namespace reference
