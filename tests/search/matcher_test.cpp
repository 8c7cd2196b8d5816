// The matcher on its own: counting in slices, replacing every match with the
// bytes between them untouched, and patterns that give up instead of hanging.
#include "search/matcher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using search::Options;
using search::Outcome;
using search::Pattern;

std::size_t CountAll(const Pattern& p, std::string_view text, std::chrono::nanoseconds budget) {
  search::Counter counter;
  counter.Start(0, text.size());
  while (!counter.Run(p, text, budget)) {
  }
  return counter.Count();
}

// The text with a replacement's pieces put in.
std::string Replaced(std::string_view text, const search::Replacement& r) {
  std::string out;
  std::size_t copied = 0;
  for (const search::Replacement::Piece& p : r.pieces) {
    out.append(text.substr(copied, p.match.from - copied)).append(r.TextOf(p));
    copied = p.match.to;
  }
  return out.append(text.substr(copied));
}

TEST(Matcher, CountsTheSameInSlicesAsAtOnceAndAcrossSliceEdges) {
  // A match straddles a slice's end (1 MiB, four slices in).
  std::string text(1 << 20, 'x');
  text.replace(text.size() - 2, 4, "abcd");
  text += " abcd Abcd";
  const Pattern p("abcd", Options{});
  EXPECT_EQ(CountAll(p, text, std::chrono::hours(1)), 3u);
  EXPECT_EQ(CountAll(p, text, std::chrono::nanoseconds(0)), 3u);
  const Pattern across("x+abcd", Options{false, false, true});
  EXPECT_EQ(CountAll(across, text, std::chrono::nanoseconds(0)), 1u);
  // A two-byte letter cut in two by the slice's end.
  std::string cyrillic(1 << 20, 'x');
  cyrillic.replace(cyrillic.size() - 1, 1, "слово слово");
  EXPECT_EQ(CountAll(Pattern("слово", Options{}), cyrillic, std::chrono::nanoseconds(0)), 2u);
}

TEST(Matcher, AnEmptyMatchAdvancesByOneCharacterAndEnds) {
  const Pattern p("x*", Options{false, false, true});
  EXPECT_EQ(CountAll(p, "аb", std::chrono::hours(1)), 3u);  // before "а", before "b", at the end
  const search::Replacement r = search::ReplaceAll(p, "аb", 0, 3, "-");
  EXPECT_EQ(r.count, 3u);
  EXPECT_EQ(Replaced("аb", r), "-а-b-");
}

TEST(Matcher, OrdinalIsThePlaceOfTheMatchStartingThere) {
  const Pattern p("ab", Options{});
  search::Counter counter;
  const std::string text = "ab ab ab";
  counter.Start(0, text.size());
  ASSERT_TRUE(counter.Run(p, text, std::chrono::hours(1)));
  EXPECT_EQ(counter.Ordinal(3), 2u);
  EXPECT_EQ(counter.Ordinal(4), 0u);
}

TEST(Matcher, CounterFindsTheFirstMatchAndTheFirstFromAPlace) {
  const Pattern p("ab", Options{});
  const std::string text = "ab ab ab";
  search::Counter counter;
  counter.Start(0, text.size(), 1);
  ASSERT_TRUE(counter.Run(p, text, std::chrono::hours(1)));
  ASSERT_TRUE(counter.First() && counter.Wanted());
  EXPECT_EQ(counter.First()->from, 0u);
  EXPECT_EQ(counter.Wanted()->from, 3u);
  EXPECT_EQ(counter.Wanted()->to, 5u);
  counter.Start(0, text.size(), 7);
  ASSERT_TRUE(counter.Run(p, text, std::chrono::hours(1)));
  EXPECT_FALSE(counter.Wanted());
}

TEST(Matcher, ReplaceAllKeepsEveryOtherByte) {
  const std::string text(
      "\xff"
      "a\0b"
      "a\xcf"
      "\x80"
      "a\0",
      9);
  const Pattern p("a", Options{});
  const search::Replacement r = search::ReplaceAll(p, text, 0, text.size(), "$1");
  EXPECT_EQ(r.count, 3u);
  EXPECT_EQ(Replaced(text, r), std::string("\xff"
                                           "$1\0b"
                                           "$1\xcf"
                                           "\x80"
                                           "$1\0",
                                           12));
}

TEST(Matcher, RegexReplacementTakesGroupsAndKeepsOtherDollars) {
  const Pattern p("(\\w+)=(\\w+)", Options{false, false, true});
  const search::Replacement r = search::ReplaceAll(p, "ключ=знач; a=b", 0, 100, "$2=$1 $$ $x $7 $0");
  EXPECT_EQ(Replaced("ключ=знач; a=b", r), "знач=ключ $ $x $7 ключ=знач; b=a $ $x $7 a=b");
}

TEST(Matcher, ABadPatternSaysWhy) {
  const Pattern p("(ab", Options{false, false, true});
  EXPECT_FALSE(p.Valid());
  EXPECT_EQ(p.Error(), "не закрыта скобка (");
  EXPECT_EQ(p.Next("(ab", 0, 3).outcome, Outcome::kNone);
  // Taken literally it is fine.
  EXPECT_TRUE(Pattern("(ab", Options{}).Valid());
}

TEST(Matcher, ACatastrophicPatternGivesUpInsteadOfHanging) {
  const std::string text = std::string(5000, 'a') + "!";
  const Pattern p("(a|aa)+$", Options{false, false, true});
  ASSERT_TRUE(p.Valid());
  EXPECT_EQ(p.Next(text, 0, text.size()).outcome, Outcome::kTooComplex);
  EXPECT_EQ(search::ReplaceAll(p, text, 0, text.size(), "").outcome, Outcome::kTooComplex);
  search::Counter counter;
  counter.Start(0, text.size());
  while (!counter.Run(p, text, std::chrono::milliseconds(10))) {
  }
  EXPECT_TRUE(counter.TooComplex());
}

}  // namespace
