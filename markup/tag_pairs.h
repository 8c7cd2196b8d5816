#pragma once
// Tag pairs: an opening tag immediately followed by its closing tag, and the
// split scan that finds where one ends and the other starts.
#include <cstddef>
#include <string_view>

namespace markup {

inline constexpr std::string_view kPairP = "<p></p>";
inline constexpr std::string_view kPairB = "<b></b>";
inline constexpr std::string_view kPairI = "<i></i>";
inline constexpr std::string_view kPairU = "<u></u>";
inline constexpr std::string_view kPairLi = "<li></li>";
inline constexpr std::string_view kPairUl = "<ul></ul>";
inline constexpr std::string_view kPairOl = "<ol></ol>";
inline constexpr std::string_view kPairH3 = "<h3></h3>";
inline constexpr std::string_view kPairH4 = "<h4></h4>";
inline constexpr std::string_view kPairH5 = "<h5></h5>";
inline constexpr std::string_view kPairCenter = "<p style=\"text-align: center;\"></p>";
inline constexpr std::string_view kPairRight = "<p style=\"text-align: right;\"></p>";

// All twelve, for tests and benchmarks that go over every pair.
inline constexpr std::string_view kAllPairs[] = {
    kPairP, kPairB, kPairI, kPairU, kPairLi, kPairUl, kPairOl, kPairH3, kPairH4, kPairH5, kPairCenter, kPairRight,
};

// 1-based positions in a pair: L is the rightmost "<" with a ">" before it
// (where the closing tag starts), G the last ">" before L (where the opening
// tag ends). G stays 0 when no "<" has a ">" before it.
struct PairSplit {
  std::size_t L = 0;
  std::size_t G = 0;
};

PairSplit SplitScan(std::string_view pair);

}  // namespace markup
