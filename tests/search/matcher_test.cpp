// The matcher on its own: counting in slices, replacing every match with the
// bytes between them untouched, and patterns that give up instead of hanging.
#include "search/matcher.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <csignal>
#include <ctime>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// The one loop over the matches: each match once, empty ones too; a caller
// that says stop is left at that match; a deadline long past still gives one
// match a call, and the walk goes on where it was.
TEST(Matcher, EachHandsOverEveryMatchOnceAndGoesOnWhereItStopped) {
  using Matches = std::vector<std::pair<std::size_t, std::size_t>>;
  const auto walk_all = [](const Pattern& p, std::string_view text, search::Clock::time_point deadline) {
    Matches seen;
    search::Walk walk(0, text.size());
    Outcome o;
    int calls = 0;
    while ((o = walk.Each(p, text, deadline, [&](const search::Match& m) {
              seen.emplace_back(m.from, m.to);
              return true;
            })) == Outcome::kStopped)
      ++calls;
    EXPECT_EQ(o, Outcome::kNone);
    return std::make_pair(seen, calls);
  };
  const Pattern empty("x*", Options{false, false, true});
  const Matches empties{{0, 0}, {2, 2}, {3, 3}};  // before "а", before "b", at the end
  EXPECT_EQ(walk_all(empty, "аb", search::kNoDeadline), std::make_pair(empties, 0));
  EXPECT_EQ(walk_all(empty, "аb", search::Clock::time_point::min()), std::make_pair(empties, 3));
  const Pattern a("a", Options{});
  search::Walk walk(0, 5);
  Matches seen;
  const auto first_only = [&](const search::Match& m) {
    seen.emplace_back(m.from, m.to);
    return false;
  };
  EXPECT_EQ(walk.Each(a, "a-a-a", search::kNoDeadline, first_only), Outcome::kFound);
  EXPECT_EQ(walk.Found(), (search::Match{0, 1}));
  EXPECT_EQ(walk.Each(a, "a-a-a", search::kNoDeadline, first_only), Outcome::kFound);
  EXPECT_EQ(seen, (Matches{{0, 1}, {2, 3}}));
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

constexpr Options kRegex{false, false, true};

// The matches a forward search finds one after another over a whole text.
std::vector<search::Match> Forward(const Pattern& p, std::string_view text) {
  std::vector<search::Match> found;
  search::Walk walk(0, text.size());
  while (walk.Next(p, text) == Outcome::kFound) found.push_back(walk.Found());
  return found;
}

// The same found backwards with Previous, from behind the end, put in order.
std::vector<search::Match> BackwardOrdered(const Pattern& p, std::string_view text) {
  std::vector<search::Match> found;
  search::Match before{text.size(), SIZE_MAX};
  for (search::Found f; (f = p.Previous(text, 0, before, text.size())).outcome == Outcome::kFound;) {
    found.insert(found.begin(), f.match);
    before = f.match;
  }
  return found;
}

TEST(Matcher, ARegexReplaceOnTextEndingInInvalidBytesStaysInsideTheText) {
  // PCRE2 10.42's JIT reported a match past the end of such a text; the
  // interpreter's results are the ones wanted.
  const std::string text = "<p>abc</p>" + std::string(7, '\xff');
  const Pattern p("[^s]+()", kRegex);
  const search::Replacement r = search::ReplaceAll(p, text, 0, text.size(), "$1");
  ASSERT_EQ(r.count, 1u);
  EXPECT_EQ(r.pieces[0].match, (search::Match{0, 10}));
  EXPECT_EQ(Replaced(text, r), std::string(7, '\xff'));
}

TEST(Matcher, EveryInvalidEndingGivesMatchesInsideTheTextAlikeInSlicesAndAtOnce) {
  std::vector<std::string> endings;
  for (int a = 0x80; a < 0x100; ++a) {
    endings.push_back(std::string(1, static_cast<char>(a)));
    endings.push_back("\xd0" + std::string(1, static_cast<char>(a)));
    endings.push_back("\xe2\x82" + std::string(1, static_cast<char>(a)));
  }
  const Pattern patterns[] = {Pattern("[^s]+()", kRegex), Pattern("[^о]", kRegex), Pattern(".*?", kRegex),
                              Pattern("(?<=c)\\b", kRegex), Pattern("\\w+$", kRegex)};
  for (const std::string& ending : endings) {
    const std::string text = "<p>abc слово</p>" + ending;
    for (const Pattern& p : patterns) {
      const std::vector<search::Match> forward = Forward(p, text);
      for (const search::Match& m : forward) ASSERT_TRUE(m.from <= m.to && m.to <= text.size());
      ASSERT_EQ(CountAll(p, text, std::chrono::nanoseconds(0)), forward.size());
      ASSERT_EQ(BackwardOrdered(p, text), forward);
      EXPECT_NO_THROW(search::ReplaceAll(p, text, 0, text.size(), "[$0$1]"));
    }
  }
}

// A count of another pattern over the same bytes starts from what the last one
// learnt of them being UTF-8 (all of it, part of it, up to a bad byte): it
// finds what a count from nothing finds.
TEST(Matcher, ACountOverTheSameTextAgainFindsWhatAFreshCountFinds) {
  std::string long_text;
  for (int i = 0; i < 11000; ++i) long_text += "<p>слово Word</p>\n";  // 290 KB: past one slice of the matcher
  const std::vector<std::string> short_texts = {"abcd efgh ijkl", "abcd\xff" "efgh ijkl", "<p>abc</p>\xff\xff",
                                                "\xe2\x82 слово w"};
  const std::vector<std::string> long_texts = {long_text, "\xe2\x82" + long_text};
  const Pattern few[] = {Pattern("[^s]+()", kRegex), Pattern("слово", Options{}),
                         Pattern("w", Options{true, false, false})};
  const Pattern many[] = {Pattern(".*?", kRegex), Pattern("(?<=o)\\b", kRegex)};
  const auto check = [](const std::string& text, const Pattern& p, search::Counter& again) {
    again.Start(0, text.size(), 5, true);
    again.Run(p, text, std::chrono::hours(1));
    search::Counter fresh;
    fresh.Start(0, text.size(), 5);
    fresh.Run(p, text, std::chrono::hours(1));
    ASSERT_EQ(again.Count(), fresh.Count()) << testing::PrintToString(text.substr(0, 20));
    EXPECT_EQ(again.First(), fresh.First());
    EXPECT_EQ(again.Wanted(), fresh.Wanted());
    // Stopped at once, so that the next count starts from part of the text
    // known, or from a bad byte.
    again.Start(0, text.size(), SIZE_MAX, true);
    again.Run(p, text, std::chrono::nanoseconds(0));
  };
  for (const auto& [texts, matches_often] : {std::pair(short_texts, true), std::pair(long_texts, false)}) {
    for (const std::string& text : texts) {
      search::Counter again;
      for (const Pattern& p : few) check(text, p, again);
      // Empty matches all over a page with a bad byte take the interpreter
      // seconds: on the short texts only.
      if (matches_often)
        for (const Pattern& p : many) check(text, p, again);
    }
  }
}

TEST(Matcher, RunsStartingAmongInvalidBytesTryThePlacesARunFromFurtherBackTries) {
  // Only the first invalid byte after a whole character is a place (the end
  // of a stretch of UTF-8), and none is at the end behind them. A run that
  // started on the bad bytes, after a match that ended there or where a
  // slice stopped, tried other places or none.
  const Options word_regex{false, true, true};
  struct Case {
    const char* pattern;
    Options options;
    std::string text;
    std::vector<search::Match> matches;
  } const cases[] = {
      {"b|", kRegex, "ab\xa1", {{0, 0}, {1, 2}, {2, 2}}},
      {"(?:)", kRegex, "a\xa1\xff b", {{0, 0}, {1, 1}, {3, 3}, {4, 4}, {5, 5}}},
      {"||^s]", word_regex, std::string("b\0\x14[^s]\0\x13).*\0\0\0\0\x16s?Z`c\0\xa1", 24),
       {{2, 2}, {3, 3}, {4, 4}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14},
        {15, 15}, {16, 16}, {23, 23}}},
      {"|", word_regex, std::string(">Z\0a\xbc" "a\xbc" "a\xbc", 9), {{0, 0}}},
  };
  for (const Case& c : cases) {
    const Pattern p(c.pattern, c.options);
    EXPECT_EQ(Forward(p, c.text), c.matches) << c.pattern;
    EXPECT_EQ(CountAll(p, c.text, std::chrono::nanoseconds(0)), c.matches.size()) << c.pattern;
    EXPECT_EQ(BackwardOrdered(p, c.text), c.matches) << c.pattern;
  }
}

TEST(Matcher, PreviousFindsWhatAForwardSearchFindsInReverse) {
  struct Case {
    const char* pattern;
    Options options;
    std::string text;
  } const cases[] = {
      {"a\\Kb", kRegex, "ab ab ab"},          // the match starts behind where the search did
      {"x*", kRegex, "аxb"},                  // empty matches, one at the very end
      {"(?:)|a", kRegex, "aa"},                // an empty and a longer match at one place
      {"^", kRegex, "a\nb\n"},
      {"ab", Options{}, std::string(10000, 'a') + "b ab"},  // further back than one stretch
      {"[^s]", kRegex, "a\xff" "b\xcf"},        // invalid UTF-8 inside
      {"\\b", kRegex, "кот и пёс"},
  };
  for (const Case& c : cases) {
    const Pattern p(c.pattern, c.options);
    EXPECT_EQ(BackwardOrdered(p, c.text), Forward(p, c.text)) << c.pattern;
  }
  const Pattern k("a\\Kb", kRegex);
  const search::Found f = k.Previous("ab ab ab", 0, search::Match{7, 8}, 8);
  EXPECT_EQ(f.match, (search::Match{4, 5}));
}

TEST(Matcher, ASlowPatternStopsAtTheDeadlineAndGoesOnWhereItStopped) {
  // Each place takes long and no match limit stops it: only the deadline does.
  std::string text;
  for (int i = 0; i < 200; ++i) text += std::string(300, 'a') + "\n";
  text += "x";
  for (const char* pattern : {"(?s).{0,1000}x", ".*.*x"}) {
    const Pattern p(pattern, kRegex);
    search::Walk walk(0, text.size());
    Outcome o;
    int slices = 0;
    for (;;) {
      const search::Clock::time_point start = search::Clock::now();
      o = walk.Next(p, text, start + std::chrono::milliseconds(5));
      // A place may take a while past the deadline, never long.
      EXPECT_LT(search::Clock::now() - start, std::chrono::milliseconds(500)) << pattern;
      if (o != Outcome::kStopped) break;
      ++slices;
    }
    EXPECT_GT(slices, 0) << pattern;
    ASSERT_EQ(o, Outcome::kFound) << pattern;
    EXPECT_EQ(walk.Found().to, text.size()) << pattern;
  }
}

TEST(Matcher, OnePlaceThatTakesTooLongMakesThePatternTooComplex) {
  // Without an "x" every place needs 65536 x 65536 steps.
  const std::string text(200'000, 'a');
  const Pattern p("(?s).{0,65535}.{0,65535}x|y", kRegex);
  search::Walk walk(0, text.size());
  Outcome o;
  while ((o = walk.Next(p, text, search::Clock::now() + std::chrono::milliseconds(5))) == Outcome::kStopped) {
  }
  EXPECT_EQ(o, Outcome::kTooComplex);
}

// Keeps a thread off the processor for a while each time it is signalled, as
// a busy machine does.
void SleepAWhile(int) {
  const timespec pause{0, 50'000'000};
  nanosleep(&pause, nullptr);
}

TEST(Matcher, APlaceIsNotTooComplexBecauseTheMachineIsBusy) {
  // The first place takes about ten milliseconds of work, and far longer on
  // the clock while the thread keeps being put aside.
  const std::string text = std::string(2000, 'a') + "\nx";
  const Pattern p("^.*.*x", kRegex);
  struct sigaction action {};
  action.sa_handler = SleepAWhile;
  struct sigaction old {};
  ASSERT_EQ(sigaction(SIGUSR1, &action, &old), 0);
  std::atomic<bool> done{false};
  Outcome o = Outcome::kNone;
  search::Walk walk(0, text.size());
  std::thread searching([&] {
    o = walk.Next(p, text);
    done = true;
  });
  const pthread_t target = searching.native_handle();
  while (!done) {
    pthread_kill(target, SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(55));
  }
  searching.join();
  sigaction(SIGUSR1, &old, nullptr);
  EXPECT_EQ(o, Outcome::kFound);
  EXPECT_EQ(walk.Found().from, 2001u);
}

// Works for about `ms` milliseconds of this thread's time.
void Work(int ms) {
  const std::chrono::nanoseconds until = search::ThreadTime() + std::chrono::milliseconds(ms);
  while (search::ThreadTime() < until) {
  }
}

TEST(RunSlice, TimeTheThreadWaitedDoesNotCutTheSliceShort) {
  // Each step is past its deadline on the clock (the thread was kept waiting)
  // but has done next to no work: the slice goes on until the job is done.
  int steps = 0;
  const bool done = search::RunSlice(std::chrono::milliseconds(20), [&](search::Clock::time_point deadline) {
    std::this_thread::sleep_until(deadline + std::chrono::milliseconds(1));
    return ++steps == 5;
  });
  EXPECT_TRUE(done);
  EXPECT_EQ(steps, 5);
}

TEST(RunSlice, EndsOnceTheThreadHasWorkedTheSlice) {
  int steps = 0;
  const std::chrono::nanoseconds started = search::ThreadTime();
  const bool done = search::RunSlice(std::chrono::milliseconds(20), [&](search::Clock::time_point) {
    Work(8);
    ++steps;
    return false;
  });
  EXPECT_FALSE(done);
  EXPECT_GE(search::ThreadTime() - started, std::chrono::milliseconds(20));
  // Not a step more than the slice needs. (A virtual machine may count time
  // its host took from it as the thread's, so there may be fewer.)
  EXPECT_LE(steps, 3);
}

TEST(Matcher, ReplacingEmptyMatchesEverywhereIsRefused) {
  const std::string text(search::Replacing::kMostEmptyMatches + 10, 'a');
  const search::Replacement r = search::ReplaceAll(Pattern("x*", kRegex), text, 0, text.size(), "y");
  EXPECT_EQ(r.outcome, Outcome::kEmptyMatches);
  EXPECT_TRUE(r.pieces.empty());
  // A few are replaced as they come.
  EXPECT_EQ(search::ReplaceAll(Pattern("^", kRegex), "a\nb\n", 0, 4, "> ").count, 2u);  // none behind the last line end
}

}  // namespace
