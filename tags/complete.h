#pragma once
// What to complete at the caret: after "<" (and "</") element names, in an
// opening tag the names of its attributes, after "&" the named character
// references; never in comments, scripts or styles. Each list holds what
// starts with the part of the name typed so far.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tags/scan.h"

namespace tags {

enum class ListKind { kNone, kElements, kAttributes, kEntities };

struct Completion {
  ListKind kind = ListKind::kNone;
  std::size_t word_start = 0;  // where the name typed so far starts
  // Sorted as the list compares them: entity names by case, the others not.
  // An entity's item is its name, a space and what it stands for.
  std::vector<std::string> items;
  bool ignore_case = true;
};

Completion CompletionAt(std::string_view text, std::size_t caret);
// The same from `where`, the scan at the caret (Scan(text, caret)) made already.
Completion CompletionAt(std::string_view text, std::size_t caret, const Where& where);

// What an item chosen puts in place of the name typed so far, and where in
// it the caret goes: an element's name; an attribute's name with =""
// (the caret between the quotes); a reference's name with its ";".
struct Insertion {
  std::string text;
  std::size_t caret = 0;
};

Insertion Accepted(ListKind kind, std::string_view item);

}  // namespace tags
