/*
 * Holds markup::EscapeText to a slow, literal reading of the pair table. Fixed cases show the
 * expected output, then random strings are compared with EscapeByPairs, which makes one pass over
 * the string per pair. The last test gives a text to AppendEscaped in two pieces and expects the
 * bytes EscapeText makes of the whole.
 */
#include "markup/escape.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// The table applied as written: each pair once, in order, every occurrence
// replaced left to right without rescanning what was put in.
std::string EscapeByPairs(std::string s) {
  for (const markup::EscapePair& p : markup::EscapePairs) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = s.find(p.search, from)) != std::string::npos; from = at + p.search.size())
      out.append(s, from, at - from).append(p.replacement);
    out.append(s, from);
    // The next pair works on this result, so the order counts: were "&" replaced after "<", a "<"
    // would end up as "&amp;lt;".
    s = out;
  }
  return s;
}

struct EscapeCase {
  std::string in, out;
};

TEST(EscapeText, ReplacesTheFourReservedCharacters) {
  const EscapeCase cases[] = {
      {"<x&y>z\"", "&lt;x&amp;y&gt;z&quot;"},
      {"&amp;", "&amp;amp;"},
      {"&lt;", "&amp;lt;"},
      {"<b>", "&lt;b&gt;"},
      {"it's\tПривет\nмир", "it's\tПривет\nмир"},
      {"", ""},
      {std::string("\0<\xff", 3), std::string("\0&lt;\xff", 6)},
  };
  for (const EscapeCase& c : cases) EXPECT_EQ(markup::EscapeText(c.in), c.out) << c.in;
}

TEST(EscapeText, TwiceEscapesTheAmpersandsTwice) { EXPECT_EQ(markup::EscapeText(markup::EscapeText("<")), "&amp;lt;"); }

TEST(EscapeText, EqualsThePairsAppliedInOrderOnRandomText) {
  std::mt19937 rng(7);
  // Bytes are picked singly, so the two halves of the Cyrillic letter often come apart and the
  // input need not be valid UTF-8.
  const std::string alphabet = "<>&\"'ab; \n\xd0\x9f";
  for (int round = 0; round < 2000; ++round) {
    std::string s(rng() % 40, ' ');
    for (char& c : s) c = alphabet[rng() % alphabet.size()];
    ASSERT_EQ(markup::EscapeText(s), EscapeByPairs(s)) << s;
  }
}

TEST(EscapeText, PiecesCutAnywhereEscapeToTheSameBytes) {
  // UTF-8 and windows-1251 letters, CR LF and the reserved bytes at every cut.
  const std::string texts[] = {"\"<\xd0\x9f\xd1\x80\xd0\xb8&\r\n\xef\xf0\xe8>\r", "", "&&&&", "plain\r\n"};
  for (const std::string& text : texts) {
    const std::string whole = markup::EscapeText(text);
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      // Text already in the string must survive, since AppendEscaped adds behind it.
      std::string out = "kept";
      markup::AppendEscaped(out, std::string_view(text).substr(0, cut));
      markup::AppendEscaped(out, std::string_view(text).substr(cut));
      ASSERT_EQ(out, "kept" + whole) << "cut at " << cut << " of " << text;
    }
  }
}

}  // namespace
