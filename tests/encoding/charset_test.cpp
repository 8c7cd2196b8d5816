// Charset labels, the charset a page declares, and a declared page to UTF-8.
#include "encoding/html_charset.h"

#include <gtest/gtest.h>

#include <string>

#include "encoding/encoding.h"
#include "tests/support/case_name.h"

namespace {

struct Case {
  const char* name;
  std::string input;
  std::string expected;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCharsetCases[] = {
    {"MetaCharsetQuoted", "<head><meta charset=\"UTF-8\"></head>", "utf-8"},
    {"MetaCharsetSingleQuotes", "<meta charset='koi8-r'>", "koi8-r"},
    {"MetaCharsetSpacesAroundEquals", "<meta charset = windows-1251>", "windows-1251"},
    {"ContentType", "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">", "windows-1252"},
    {"UpperCase", "<META CONTENT=\"text/html; CHARSET=WINDOWS-1251\">", "windows-1251"},
    {"FirstMetaThatNamesOne", "<meta name=x><meta charset=cp866><meta charset=utf-8>", "cp866"},
    {"NotInAMetaTag", "<p>charset=windows-1251</p>", ""},
    {"NoMeta", "<html>", ""},
    {"UnterminatedMeta", "<meta charset=iso-8859-5", "iso-8859-5"},
    {"EmptyName", "<meta charset=\"\">", ""},
};

class DeclaredCharsetCase : public testing::TestWithParam<Case> {};

TEST_P(DeclaredCharsetCase, Name) { EXPECT_EQ(encoding::DeclaredCharset(GetParam().input), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Metas, DeclaredCharsetCase, testing::ValuesIn(kCharsetCases), CaseName());

// "При" in windows-1251 and in UTF-8.
const std::string kPri1251 = "\xCF\xF0\xE8";
const std::string kPriUtf8 = "\xD0\x9F\xD1\x80\xD0\xB8";

TEST(ConvertToUtf8, Windows1251) {
  EXPECT_EQ(encoding::ConvertToUtf8(kPri1251, "windows-1251"), kPriUtf8);
  EXPECT_EQ(encoding::ConvertToUtf8(kPri1251, "no-such-charset"), std::nullopt);
  EXPECT_EQ(encoding::ConvertToUtf8("\x98", "windows-1251"), std::nullopt);
  EXPECT_EQ(encoding::ConvertToUtf8("", "windows-1251"), "");
}

TEST(ConvertToUtf8, GrowsPastTwiceTheInput) {
  // Every byte of windows-1252's 0x80 row becomes three bytes of UTF-8.
  const std::string in(10000, '\x80');
  std::string euro;
  for (int i = 0; i < 10000; ++i) euro += "\xE2\x82\xAC";
  EXPECT_EQ(encoding::ConvertToUtf8(in, "windows-1252"), euro);
}

// A page of many megabytes is converted in pieces: letters of two bytes
// cross every piece's end, and a byte the charset lacks far into the page
// still refuses the whole of it.
TEST(ConvertToUtf8, ALargePageAlikeWholeAndInPieces) {
  std::string page, expected;
  for (int i = 0; i < 400000; ++i) {
    page += i % 7 ? kPri1251 : "<p>\r\n";
    expected += i % 7 ? kPriUtf8 : "<p>\r\n";
  }
  const std::optional<std::string> converted = encoding::ConvertToUtf8(page, "windows-1251");
  ASSERT_TRUE(converted);
  EXPECT_TRUE(*converted == expected);
  EXPECT_EQ(*converted, encoding::Decode(page, encoding::Encoding::Windows1251)) << "one table for both ways";
  page[page.size() - 5] = '\x98';
  EXPECT_EQ(encoding::ConvertToUtf8(page, "windows-1251"), std::nullopt);
}


// The labels the editor reads a page by are the ones the table import converts by.
TEST(CharsetName, OneTableForTheEditorAndIconv) {
  for (const char* label : {"windows-1251", "CP1251", "x-cp1251", "win-1251", "Windows1251"})
    EXPECT_EQ(encoding::CharsetName(label), "windows-1251") << label;
  for (const char* label : {"KOI8-R", "koi8_r", "koi8r", "koi8", "koi", "csKOI8R"})
    EXPECT_EQ(encoding::CharsetName(label), "koi8-r") << label;
  for (const char* label : {"cp866", "IBM866", "866", "csibm866"})
    EXPECT_EQ(encoding::CharsetName(label), "ibm866") << label;
  for (const char* label : {"ISO-8859-1", "iso8859-1", "latin1", "US-ASCII", "ascii"})
    EXPECT_EQ(encoding::CharsetName(label), "windows-1252") << label;
  EXPECT_EQ(encoding::CharsetName("ISO-8859-5"), "iso-8859-5");
  EXPECT_EQ(encoding::CharsetName(""), "");
}

TEST(ConvertToUtf8, EveryLabelOfTheCodePages) {
  // "При" in KOI8-R and in CP866.
  for (const char* label : {"koi8-r", "koi8_r", "koi8r", "koi8", "koi", "cskoi8r"})
    EXPECT_EQ(encoding::ConvertToUtf8("\xF0\xD2\xC9", label), kPriUtf8) << label;
  for (const char* label : {"cp866", "ibm866", "866", "csibm866"})
    EXPECT_EQ(encoding::ConvertToUtf8("\x8F\xE0\xA8", label), kPriUtf8) << label;
  for (const char* label : {"x-cp1251", "win-1251", "windows1251"})
    EXPECT_EQ(encoding::ConvertToUtf8(kPri1251, label), kPriUtf8) << label;
}

}  // namespace
