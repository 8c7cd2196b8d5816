/*
 * Checks the way from a file's raw bytes to the table markup: choosing the charset, turning line
 * ends into LF, then extracting the tables. Saved word processor pages are compared with stored
 * outputs, and small made-up files single out one decision each. The last tests cover the file
 * name helpers, which take a path as plain text and need no file.
 */
#include "table/table_import.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"
#include "tests/support/files.h"
#include "tests/support/word_processor_pages.h"

namespace {

// Each file saved by a word processor, through the whole reading path, against
// an output that was checked by hand once.
class FixtureCase : public testing::TestWithParam<WordProcessorPage> {};

TEST_P(FixtureCase, MatchesCheckedOutput) {
  const std::string out = table::TablesFromFileBytes(Slurp(PathOf(GetParam())));
  // The expected output is found by the page's own file name, so a page added to
  // kWordProcessorPages needs a matching ".expected" file in cases.
  const std::string expected = Slurp(std::string(ZELTO_TABLE_TEST_DIR) + "/cases/" + GetParam().file + ".expected");
  // Without this an empty expected text would agree with an import that yields nothing, and the
  // test would pass without having compared anything.
  ASSERT_FALSE(expected.empty()) << GetParam().file;
  // Comparing inside EXPECT_TRUE keeps a failure to the file's name and a size, where EXPECT_EQ
  // would print both whole texts.
  EXPECT_TRUE(out == expected) << GetParam().file << ": output of " << out.size() << " bytes differs";
}

INSTANTIATE_TEST_SUITE_P(WordProcessors, FixtureCase, testing::ValuesIn(kWordProcessorPages), CaseName());

struct Case {
  const char* name;
  std::string input;
  std::string expected;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// "При" in windows-1251 and in UTF-8.
const std::string kPri1251 = "\xCF\xF0\xE8";
// CF becomes D0 9F, F0 becomes D1 80 and E8 becomes D0 B8, so three bytes turn into six. The
// windows-1251 bytes are not valid UTF-8, so the two forms cannot be mistaken for each other.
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

// A byte-order mark or text that is valid UTF-8 outweighs the declared charset. Byte 98 has no
// character in windows-1251, so that conversion fails and the whole text keeps its bytes, not just
// the bad one. CR LF becomes LF before the extraction, whose own CR LF behind a row stays, hence
// "\r\n\n".
TEST_P(ReadingPathCase, Output) { EXPECT_EQ(table::TablesFromFileBytes(GetParam().input), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Files, ReadingPathCase, testing::ValuesIn(kFileCases), CaseName());

// The LF added behind the final "</table>" lies outside the table and is dropped with the other
// text there.
TEST(ReadingPath, LastLineGetsALineEnd) {
  // The lines are joined each followed by LF, so text behind the last
  // "</table>" would end in LF; inside a table the line end shows as well.
  EXPECT_EQ(table::TablesFromFileBytes("<table>a\n</table>"), "<table>a\n</table>");
}

// The dot belongs to the result, so "b." gives "." and not an empty string. A dot in a folder's
// name does not count: "/a.d/b" has no extension.
TEST(FileExtension, FromTheLastDotBehindTheLastSlash) {
  EXPECT_EQ(table::FileExtension("/a/b.htm"), ".htm");
  EXPECT_EQ(table::FileExtension("/a/b.tar.html"), ".html");
  EXPECT_EQ(table::FileExtension("/a.d/b"), "");
  EXPECT_EQ(table::FileExtension("b"), "");
  EXPECT_EQ(table::FileExtension("/a/.htm"), ".htm");
  EXPECT_EQ(table::FileExtension("/a/b."), ".");
}

// The comparison is case-sensitive and takes the last extension only, so "a.HTML" and "a.htm.txt"
// are refused while "x.y.htm" passes.
TEST(IsHtmlFileName, ExactlyHtmlOrHtm) {
  for (const char* name : {"/t/a.html", "/t/a.htm", "a.htm", "/t/x.y.htm"})
    EXPECT_TRUE(table::IsHtmlFileName(name)) << name;
  for (const char* name : {"/t/a.HTML", "/t/a.Htm", "/t/a.xhtml", "/t/a", "/t.htm/a", "/t/a.htm.txt", "/t/a.ht"})
    EXPECT_FALSE(table::IsHtmlFileName(name)) << name;
}

}  // namespace
