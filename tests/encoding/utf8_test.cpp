// What well-formed UTF-8 is, for every reader of it.
#include "encoding/utf8.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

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
