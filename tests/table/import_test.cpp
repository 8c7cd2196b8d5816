#include "table/table_import.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "encoding/encoding.h"
#include "table/html_charset.h"
#include "tests/support/case_name.h"

namespace {

std::string ReadTestFile(const std::string& relative) {
  std::ifstream in(std::string(ZELTO_TABLE_TEST_DIR) + "/" + relative, std::ios::binary);
  EXPECT_TRUE(in) << relative;
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Each file saved by a word processor, through the whole reading path, against
// an output that was checked by hand once.
class FixtureCase : public testing::TestWithParam<const char*> {};

TEST_P(FixtureCase, MatchesCheckedOutput) {
  const std::string name = GetParam();
  const std::string out = table::TablesFromFileBytes(ReadTestFile("fixtures/" + name));
  EXPECT_TRUE(out == ReadTestFile("cases/" + name + ".expected"))
      << name << ": output of " << out.size() << " bytes differs";
}

INSTANTIATE_TEST_SUITE_P(WordProcessors, FixtureCase,
                         testing::Values("lo41-ru-cp1251-uppercase-rowspan-colspan.htm",
                                         "lo53-ru-utf8bom-decl1251-nine-tables.htm", "lo54-ru-cp1251-four-tables.htm",
                                         "lo54-ru-readme-rowspan.htm", "lo54-ru-rowspan-colspan.htm",
                                         "word11-ru-nested-tables.htm", "word12-en-nested-tables.htm",
                                         "word9-en-lists-one-table.html", "word9-en-three-tables-cp1255.html"),
                         [](const testing::TestParamInfo<const char*>& i) {
                           std::string n;
                           for (const char* c = i.param; *c; ++c)
                             n.push_back(std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
                           return n;
                         });

struct Case {
  const char* name;
  std::string input;
  std::string expected;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// "При" in windows-1251 and in UTF-8.
const std::string kPri1251 = "\xCF\xF0\xE8";
const std::string kPriUtf8 = "\xD0\x9F\xD1\x80\xD0\xB8";

// Whole files through the reading path: line ends and the charset step.
const Case kFileCases[] = {
    {"Windows1251MetaCharset", "<meta charset=\"windows-1251\"><table>" + kPri1251 + "</table>",
     "<table>" + kPriUtf8 + "</table>"},
    {"Windows1251ContentType",
     "<META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"text/html; charset=windows-1251\">\r\n<TABLE>" + kPri1251 +
         "</TABLE>",
     "<table>" + kPriUtf8 + "</table>"},
    {"Utf8BomWins", "\xEF\xBB\xBF<meta content=\"text/html; charset=windows-1251\"/><table>" + kPriUtf8 + "</table>",
     "<table>" + kPriUtf8 + "</table>"},
    {"Utf8UnderLegacyDeclaration", "<meta charset=windows-1251><table>" + kPriUtf8 + "</table>",
     "<table>" + kPriUtf8 + "</table>"},
    {"NothingDeclaredKeepsBytes", "<table>" + kPri1251 + "</table>", "<table>" + kPri1251 + "</table>"},
    {"UnknownCharsetKeepsBytes", "<meta charset=no-such-charset><table>" + kPri1251 + "</table>",
     "<table>" + kPri1251 + "</table>"},
    {"FailedConversionKeepsBytes", "<meta charset=windows-1251><table>\x98" + kPri1251 + "</table>",
     "<table>\x98" + kPri1251 + "</table>"},
    {"Latin1ReadAsWindows1252", "<meta charset=iso-8859-1><table>\x93q\x94\xA0</table>",
     "<table>\xE2\x80\x9Cq\xE2\x80\x9D\xC2\xA0</table>"},
    {"CrLfBecomesLfBetweenTags", "<table>\r\n<tr>\r\n<td>a\r\nb</td>\r\n</tr>\r\n</table>\r\n",
     "<table>\n  <tr>\r\n\n    <td>a\nb</td>\r\n\n  </tr>\r\n\n</table>"},
    {"LoneCrIsALineEnd", "<table>a\rb</table>", "<table>a\nb</table>"},
    {"LineEndInsideTagDropped", "<table><td\r\n colspan=2>x</table>", "<table>    <td colspan=\"2\">x</table>"},
    {"NoTable", "<html><body>text</body></html>", ""},
    {"EmptyFile", "", ""},
};

class ReadingPathCase : public testing::TestWithParam<Case> {};

TEST_P(ReadingPathCase, Output) { EXPECT_EQ(table::TablesFromFileBytes(GetParam().input), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Files, ReadingPathCase, testing::ValuesIn(kFileCases), CaseName());

TEST(ReadingPath, LastLineGetsALineEnd) {
  // The lines are joined each followed by LF, so text behind the last
  // "</table>" would end in LF; inside a table the line end shows as well.
  EXPECT_EQ(table::TablesFromFileBytes("<table>a\n</table>"), "<table>a\n</table>");
}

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

TEST(ConvertToUtf8, Windows1251) {
  EXPECT_EQ(table::ConvertToUtf8(kPri1251, "windows-1251"), kPriUtf8);
  EXPECT_EQ(table::ConvertToUtf8(kPri1251, "no-such-charset"), std::nullopt);
  EXPECT_EQ(table::ConvertToUtf8("\x98", "windows-1251"), std::nullopt);
  EXPECT_EQ(table::ConvertToUtf8("", "windows-1251"), "");
}

TEST(ConvertToUtf8, GrowsPastTwiceTheInput) {
  // Every byte of windows-1252's 0x80 row becomes three bytes of UTF-8.
  const std::string in(10000, '\x80');
  std::string euro;
  for (int i = 0; i < 10000; ++i) euro += "\xE2\x82\xAC";
  EXPECT_EQ(table::ConvertToUtf8(in, "windows-1252"), euro);
}

TEST(FileExtension, FromTheLastDotBehindTheLastSlash) {
  EXPECT_EQ(table::FileExtension("/a/b.htm"), ".htm");
  EXPECT_EQ(table::FileExtension("/a/b.tar.html"), ".html");
  EXPECT_EQ(table::FileExtension("/a.d/b"), "");
  EXPECT_EQ(table::FileExtension("b"), "");
  EXPECT_EQ(table::FileExtension("/a/.htm"), ".htm");
  EXPECT_EQ(table::FileExtension("/a/b."), ".");
}

TEST(IsHtmlFileName, ExactlyHtmlOrHtm) {
  for (const char* name : {"/t/a.html", "/t/a.htm", "a.htm", "/t/x.y.htm"})
    EXPECT_TRUE(table::IsHtmlFileName(name)) << name;
  for (const char* name : {"/t/a.HTML", "/t/a.Htm", "/t/a.xhtml", "/t/a", "/t.htm/a", "/t/a.htm.txt", "/t/a.ht"})
    EXPECT_FALSE(table::IsHtmlFileName(name)) << name;
}

}  // namespace
