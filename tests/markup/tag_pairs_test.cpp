/*
 * Checks where SplitScan cuts a tag pair in two. A table gives the length and the expected split
 * of each listed pair; the other tests read back a styled opening tag and try nested tags and
 * strings with nothing to cut.
 */
#include "markup/tag_pairs.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct SplitCase {
  std::string_view pair;
  std::size_t n, L, closing;
};

// n, L and the closing tag's length of every pair the commands use.
const SplitCase kSplits[] = {
    {markup::kPairP, 7, 4, 4},  {markup::kPairB, 7, 4, 4},        {markup::kPairI, 7, 4, 4},
    {markup::kPairU, 7, 4, 4},  {markup::kPairLi, 9, 5, 5},       {markup::kPairUl, 9, 5, 5},
    {markup::kPairOl, 9, 5, 5}, {markup::kPairH3, 9, 5, 5},       {markup::kPairH4, 9, 5, 5},
    {markup::kPairH5, 9, 5, 5}, {markup::kPairCenter, 35, 32, 4}, {markup::kPairRight, 34, 31, 4},
};

TEST(SplitScan, FindsTheClosingTagOfEveryPair) {
  for (const SplitCase& c : kSplits) {
    SCOPED_TRACE(std::string(c.pair));
    const markup::PairSplit s = markup::SplitScan(c.pair);
    EXPECT_EQ(c.pair.size(), c.n);
    EXPECT_EQ(s.L, c.L);
    EXPECT_EQ(s.G + 1, s.L);
    EXPECT_EQ(c.n - s.L + 1, c.closing);
    // L counts from 1 and substr from 0, hence L - 1: in a pair of 7 bytes with L 4 the closing
    // tag starts at index 3.
    EXPECT_EQ(c.pair.substr(s.L - 1, 2), "</");
  }
}

TEST(SplitScan, StyleValuesKeepTheirQuotesInTheOpeningTag) {
  const markup::PairSplit s = markup::SplitScan(markup::kPairCenter);
  EXPECT_EQ(markup::kPairCenter.substr(0, s.G), "<p style=\"text-align: center;\">");
  EXPECT_EQ(markup::SplitScan(markup::kPairRight).G, 30u);
}

TEST(SplitScan, TakesTheRightmostLessThanThatHasAGreaterThanBeforeIt) {
  // The last "<" is at index 10 of the 14 bytes; the one of "</b>" at index 6 also has a ">"
  // before it but is not the rightmost.
  EXPECT_EQ(markup::SplitScan("<a><b></b></a>").L, 11u);
  EXPECT_EQ(markup::SplitScan("<a><b></b></a>").G, 10u);
  EXPECT_EQ(markup::SplitScan("<<").G, 0u);  // no ">" at all: nothing to split
  EXPECT_EQ(markup::SplitScan("").G, 0u);
}

}  // namespace
