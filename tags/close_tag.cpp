#include "tags/close_tag.h"

#include "tags/html_tables.h"
#include "tags/scan.h"

namespace tags {

namespace {

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == ':' || c == '_' || c == '.';
}

// A name zelto can write a closing tag for: letters first, then letters,
// digits and the few signs custom elements use.
bool IsPlainName(std::string_view lower) {
  if (lower.empty() || lower[0] < 'a' || lower[0] > 'z') return false;
  for (char c : lower)
    if (!IsNameChar(c)) return false;
  return true;
}

// Whether `rest` starts with `name` (any case) and then one of `ends`.
bool StartsWithName(std::string_view rest, std::string_view lower_name, std::string_view ends) {
  return rest.size() > lower_name.size() && SameName(rest.substr(0, lower_name.size()), lower_name) &&
         ends.find(rest[lower_name.size()]) != std::string_view::npos;
}

Closing AfterGreaterThan(std::string_view text, std::size_t caret) {
  const std::size_t gt = caret - 1;
  if (gt > 0 && text[gt - 1] == '/') return {};  // <br/>
  const Where w = Scan(text, gt);
  const bool in_tag = w.place == Place::kTagName || w.place == Place::kInTag || w.place == Place::kAttrName ||
                      (w.place == Place::kAttrValue && w.quote == 0);
  if (!in_tag || w.closing || !IsPlainName(w.tag_name) || IsVoid(w.tag_name)) return {};
  const std::string_view rest = text.substr(caret);
  if (rest.substr(0, 2) == "</" && StartsWithName(rest.substr(2), w.tag_name, "> \t\r\n")) return {};
  // Written as the opening tag has it.
  return {"</" + std::string(text.substr(w.tag_start + 1, w.tag_name.size())) + ">", false};
}

Closing AfterSlash(std::string_view text, std::size_t caret) {
  if (caret < 2 || text[caret - 2] != '<') return {};
  const Where w = Scan(text, caret - 2);
  if (w.place != Place::kText || w.open.empty()) return {};
  const OpenElement& innermost = w.open.back();
  if (!IsPlainName(innermost.name) || StartsWithName(text.substr(caret), innermost.name, ">")) return {};
  return {std::string(text.substr(innermost.tag.start + 1, innermost.name.size())) + ">", true};
}

}  // namespace

Closing ClosingFor(std::string_view text, std::size_t caret, char typed) {
  if (caret == 0 || caret > text.size() || text[caret - 1] != typed) return {};
  if (typed == '>') return AfterGreaterThan(text, caret);
  if (typed == '/') return AfterSlash(text, caret);
  return {};
}

}  // namespace tags
