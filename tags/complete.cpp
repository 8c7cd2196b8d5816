/*
 * Turns the scan at the caret into a list of names to offer, and a chosen item into the text to
 * insert. The place Scan reports picks the list: element and attribute names are matched without
 * regard to case, while references are found by walking back to the "&" and matched by case.
 * Accepted takes an item just as the list holds it.
 */
#include "tags/complete.h"

#include "tags/entities.h"
#include "tags/html_tables.h"
#include "tags/scan.h"

namespace tags {

namespace {

// The longest reference name is 31 bytes; more letters are no reference.
constexpr std::size_t kLongestEntity = 32;

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Keeps the order of `names`, so the list is sorted only if they are.
template <class Names>
std::vector<std::string> Starting(const Names& names, std::string_view typed) {
  std::vector<std::string> items;
  for (std::string_view n : names)
    if (n.size() >= typed.size() && SameName(typed, n.substr(0, typed.size()))) items.emplace_back(n);
  return items;
}

Completion EntityAt(std::string_view text, std::size_t caret) {
  std::size_t start = caret;
  while (start > 0 && caret - start < kLongestEntity && IsAlnum(text[start - 1])) --start;
  // After more than 32 letters the walk stops on a letter instead of "&", and nothing is offered.
  // For "&laq" with the caret at 4, `start` is 1 and `typed` is "laq".
  if (start == 0 || text[start - 1] != '&') return {};
  const std::string_view typed = text.substr(start, caret - start);
  Completion c{ListKind::kEntities, start, {}, false};
  for (const Entity& e : Entities())
    if (e.name.compare(0, typed.size(), typed) == 0) c.items.push_back(std::string(e.name) + " " + std::string(e.shown));
  return c;
}

}  // namespace

Completion CompletionAt(std::string_view text, std::size_t caret) {
  return CompletionAt(text, caret, Scan(text, caret));
}

Completion CompletionAt(std::string_view text, std::size_t caret, const Where& w) {
  // The min keeps the length from wrapping round if the word starts behind the caret; `word_start`
  // itself must lie within `text`, or substr throws.
  const std::string_view typed = text.substr(w.word_start, caret - std::min(caret, w.word_start));
  switch (w.place) {
    case Place::kTagName:
    case Place::kEndTagName: return {ListKind::kElements, w.word_start, Starting(ElementNames(), typed), true};
    case Place::kAttrName:
      if (w.closing) return {};
      return {ListKind::kAttributes, w.word_start, Starting(AttributeNames(w.tag_name), typed), true};
    case Place::kText:
    case Place::kAttrValue: return EntityAt(text, caret);
    default: return {};
  }
}

Insertion Accepted(ListKind kind, std::string_view item) {
  switch (kind) {
    case ListKind::kElements: return {std::string(item), item.size()};
    // For href the text is 7 characters long and the caret goes to 6, between the quotes.
    case ListKind::kAttributes: return {std::string(item) + "=\"\"", item.size() + 2};
    case ListKind::kEntities: {
      // The item also carries what the reference stands for; only the part before the first space
      // is inserted.
      const std::string name(item.substr(0, item.find(' ')));
      return {name + ";", name.size() + 1};
    }
    case ListKind::kNone: break;
  }
  return {};
}

}  // namespace tags
