// ASCII case: only A to Z change, and every comparison without case goes by it.
#include "encoding/ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LowerAscii, OnlyAToZChange) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    EXPECT_EQ(encoding::LowerAscii(c), b >= 'A' && b <= 'Z' ? static_cast<char>(b + 32) : c) << b;
  }
  // UTF-8 keeps its bytes, so a lower-cased text keeps its length and places.
  EXPECT_EQ(encoding::LowerAscii("<TABLE Title=\"ПРИВЕТ\">"), "<table title=\"ПРИВЕТ\">");
}

TEST(NoCase, StartsEqualsAndFinds) {
  EXPECT_TRUE(encoding::StartsWithNoCase("<META charset", "<meta"));
  EXPECT_TRUE(encoding::StartsWithNoCase("x<Meta", "<meta", 1));
  EXPECT_FALSE(encoding::StartsWithNoCase("<met", "<meta"));
  EXPECT_FALSE(encoding::StartsWithNoCase("<meta", "<meta", 1));
  EXPECT_FALSE(encoding::StartsWithNoCase("ab", "", 3));  // past the end
  EXPECT_TRUE(encoding::StartsWithNoCase("ab", "", 2));
  EXPECT_TRUE(encoding::EqualsNoCase("HREF", "href"));
  EXPECT_FALSE(encoding::EqualsNoCase("HREFS", "href"));
  EXPECT_EQ(encoding::FindNoCase("a <Meta> <META>", "<meta"), 2u);
  EXPECT_EQ(encoding::FindNoCase("a <Meta> <META>", "<meta", 3), 9u);
  EXPECT_EQ(encoding::FindNoCase("a <Meta>", "<meta", 9), std::string::npos);
  EXPECT_EQ(encoding::FindNoCase("<me", "<meta"), std::string::npos);
}

}  // namespace
