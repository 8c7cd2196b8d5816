// What well-formed UTF-8 is, for every reader of it.
#include "encoding/utf8.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace {

TEST(IsValidUtf8, AcceptsWellFormedText) {
  for (const std::string& s :
       std::initializer_list<std::string>{"", "ascii", "\xEF\xBB\xBF", "\xD0\x9F", "\xE2\x80\x9C", "\xF0\x9F\x98\x80",
                                          "\xF4\x8F\xBF\xBF", std::string("a\0b", 3)})
    EXPECT_TRUE(encoding::IsValidUtf8(s)) << testing::PrintToString(s);
}

TEST(IsValidUtf8, RefusesMalformedText) {
  for (const std::string& s : std::initializer_list<std::string>{
           "\x80", "\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xED\xA0\x80", "\xF0\x80\x80\x80", "\xF4\x90\x80\x80",
           "\xF5\x80\x80\x80", "\xD0", "\xE2\x80", "\xCF\xF0\xE8"})
    EXPECT_FALSE(encoding::IsValidUtf8(s)) << testing::PrintToString(s);
}

TEST(NextChar, CodePointAndLength) {
  EXPECT_EQ(encoding::NextChar("a", 0).cp, U'a');
  EXPECT_EQ(encoding::NextChar("aЖ", 1).cp, U'Ж');
  EXPECT_EQ(encoding::NextChar("aЖ", 1).length, 2u);
  EXPECT_EQ(encoding::NextChar("€", 0).cp, U'€');
  EXPECT_EQ(encoding::NextChar("😀", 0).cp, U'😀');
  EXPECT_EQ(encoding::NextChar("😀", 0).length, 4u);
  // Cut short, overlong, a surrogate, a continuation byte first: none.
  for (const char* s : {"\xD0", "\xC0\x80", "\xED\xA0\x80", "\x80", "\xF0\x9F\x98"})
    EXPECT_EQ(encoding::NextChar(s, 0).length, 0u) << testing::PrintToString(s);
}

TEST(IsContinuation, OnlyTenXxxxxx) {
  for (int b = 0; b < 256; ++b) EXPECT_EQ(encoding::IsContinuation(static_cast<char>(b)), b >= 0x80 && b < 0xC0) << b;
}

TEST(PutUtf8, WritesWhatNextCharReads) {
  for (const char32_t cp : {U'\0', U'z', U'\u00A0', U'Ж', U'\u2116', U'\uFFFD', U'\U0001F600', U'\U0010FFFF'}) {
    char out[4];
    const std::size_t length = encoding::PutUtf8(cp, out);
    const encoding::Utf8Char c = encoding::NextChar(std::string_view(out, length), 0);
    EXPECT_EQ(c.cp, cp);
    EXPECT_EQ(c.length, length);
  }
}

}  // namespace

// The first byte from `from` on that starts no well-formed character, one
// character at a time: what SkipWellFormed's blocks must agree with.
std::size_t FirstBad(std::string_view s, std::size_t from) {
  for (std::size_t i = from; i < s.size();) {
    const std::size_t length = encoding::NextChar(s, i).length;
    if (length == 0) return i;
    i += length;
  }
  return std::string::npos;
}

// Each odd sequence at every place among ASCII and Russian letters, so that it
// falls at each byte of a block, on a block's edge and across it, and each
// end before, at and after it.
TEST(SkipWellFormed, AgreesWithACharacterAtATime) {
  const std::string fillers[] = {"abcdefghijklmnopqrstuvwxyz0123456789<p>", "приветмирстрока",
                                 "a б c д e ф g х i й "};
  const std::string odd[] = {"\x80", "\xD0", "\xC0\x80", "\xC1\xBF", "\xE2\x80\x94", "\xE2\x80", "\xED\xA0\x80",
                             "\xF0\x9F\x98\x80", "\xF4\x90\x80\x80", "\xFF", "\xD0\xD0\x9F", std::string("\0", 1)};
  for (const std::string& filler : fillers) {
    for (const std::string& o : odd) {
      for (std::size_t at = 0; at <= 40; ++at) {
        std::string s = filler + filler + filler;
        // At a character's start, as a walk from 0 meets it.
        std::size_t place = at;
        while (place < s.size() && encoding::IsContinuation(s[place])) ++place;
        s.insert(place, o);
        const std::size_t bad = FirstBad(s, 0);
        for (std::size_t end = 0; end <= s.size(); ++end) {
          const std::size_t got = encoding::SkipWellFormed(s, 0, end);
          if (bad != std::string::npos && bad < end) {
            ASSERT_EQ(got, bad) << testing::PrintToString(s) << " end " << end;
          } else {
            ASSERT_GE(got, end) << testing::PrintToString(s) << " end " << end;
            ASSERT_LE(got, s.size());
            // Whatever it walked over is well-formed up to there.
            ASSERT_TRUE(bad == std::string::npos || got <= bad) << testing::PrintToString(s) << " end " << end;
          }
        }
        EXPECT_EQ(encoding::IsValidUtf8(s), bad == std::string::npos) << testing::PrintToString(s);
      }
    }
  }
}

TEST(SkipWellFormed, GoesOnFromACharacterInTheMiddle) {
  const std::string s = "ж\xFFжжжжжжжжжжжжжжжжжжж\x80";
  EXPECT_EQ(encoding::SkipWellFormed(s, 0, s.size()), 2u);
  EXPECT_EQ(encoding::SkipWellFormed(s, 3, s.size()), s.size() - 1);
  EXPECT_GE(encoding::SkipWellFormed(s, 3, 9), 9u);
  EXPECT_EQ(encoding::SkipWellFormed(s, 5, 5), 5u);
}
