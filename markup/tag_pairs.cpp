/*
 * Tries each "<" from the right until one has a ">" before it: "<p></p>" gives L 4, G 3.
 */
#include "markup/tag_pairs.h"

namespace markup {

PairSplit SplitScan(std::string_view pair) {
  PairSplit s;
  for (std::size_t i = pair.size(); i >= 1; --i) {
    if (pair[i - 1] == '<') s.L = i;
    for (std::size_t j = 1; j <= s.L; ++j)
      if (pair[j - 1] == '>') s.G = j;
    if (s.G != 0) break;
  }
  return s;
}

}  // namespace markup
