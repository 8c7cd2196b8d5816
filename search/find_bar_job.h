#pragma once
// A search or a replace of the find bar under way (find_bar_job.cpp).
#include <cstddef>
#include <optional>
#include <string>

#include "search/find_bar.h"

struct FindBar::Job {
  std::size_t revision = 0, generation = 0;  // of the text and the pattern searched
  search::Direction direction = search::Direction::kForward;
  std::optional<search::Finding> finding;      // Enter, Ctrl+G, Ctrl+Shift+G
  std::optional<search::Replacing> replacing;  // "Заменить все"
  std::string replacement;
  bool said = false;  // the bar says it is under way
};
