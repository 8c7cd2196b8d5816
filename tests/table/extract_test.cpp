/*
 * Pins the exact bytes that the table extraction produces, from one attribute up to a whole text.
 * ExtractSpan is checked for what it reads out of a tag, TagTable for the form of its rows, and
 * two tables of cases run through CleanTag (one tag in, its clean form out) and ExtractTables
 * (text in, its tables out). Both case tables share the Case struct, but each has a fixture class
 * of its own. Many expected values record peculiar results, such as a nested table cut short, so a
 * change of behaviour shows here even where it looks like an improvement.
 */
#include "table/extract.h"

#include <gtest/gtest.h>

#include <string>

#include "encoding/ascii.h"
#include "tests/support/case_name.h"

namespace {

using table::CleanTag;
using table::ExtractSpan;
using table::ExtractTables;

// Line breaks between tags are text and are copied, while a row tag and a closing cell tag add CR
// LF of their own. That is why "\r\n" is followed by one more "\n" here. The P tags have no row in
// the table and vanish, but "Hi" stays.
TEST(ExtractTables, WorkedExample) {
  const std::string html = "<TABLE BORDER=1>\n<TR>\n<TD COLSPAN=2 WIDTH=100>\n<P>Hi</P>\n</TD>\n</TR>\n</TABLE>";
  EXPECT_EQ(ExtractTables(html), "<table>\n  <tr>\r\n\n    <td colspan=\"2\">\nHi\n</td>\r\n\n  </tr>\r\n\n</table>");
}

TEST(ExtractSpan, WorkedExampleReadsTheColspanWindow) {
  // The name begins at index 4; the window starts at the "2" and the space
  // behind it closes the window.
  const table::Span span = ExtractSpan("<TD COLSPAN=2 WIDTH=100>", 3);
  // The name comes back in lower case although the tag has it in capitals. The 100 of WIDTH stays
  // out because the space at index 13 has already ended the reading.
  EXPECT_EQ(span.name, "colspan");
  EXPECT_EQ(span.digits, "2");
  EXPECT_EQ(span.rowspan, "");
}

// The name tells which attribute decides, even if it gave no digits. CleanTag then writes the
// plain cell and drops the rowspan of 2 too, as the case RowspanDigitsColspanNone shows.
TEST(ExtractSpan, ColspanDecidesEvenWithoutDigits) {
  const table::Span span = ExtractSpan("<td rowspan=2 colspan=x>", 3);
  EXPECT_EQ(span.name, "colspan");
  EXPECT_EQ(span.digits, "");
  EXPECT_EQ(span.rowspan, "2");
}

// An empty name means that neither span attribute is there, which differs from a colspan without
// digits. The 3 of width must not be taken for a span.
TEST(ExtractSpan, NothingFound) {
  const table::Span span = ExtractSpan("<td width=3>", 3);
  EXPECT_EQ(span.name, "");
  EXPECT_EQ(span.digits, "");
}

// Tag names are looked up in lower case, so a row with a capital letter could not be found, and of
// two rows with the same name one would have no effect.
TEST(TagTable, FourteenDistinctLowerCaseRows) {
  ASSERT_EQ(std::size(table::TagTable), 14u);
  for (std::size_t i = 0; i < std::size(table::TagTable); ++i) {
    const table::TagRow& row = table::TagTable[i];
    for (char c : row.name) EXPECT_FALSE(encoding::IsAsciiUpper(c)) << row.name;
    // Starting at i + 1 compares each pair once and no row with itself: 91 pairs for 14 rows.
    for (std::size_t j = i + 1; j < std::size(table::TagTable); ++j) EXPECT_NE(row.name, table::TagTable[j].name);
  }
}

// The texts are std::string because NulBytesPass holds NUL bytes. Its lengths, 24 and 19, are
// given by hand and must be counted again when the literal changes.
struct Case {
  const char* name;
  std::string input;
  std::string expected;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Whole texts through ExtractTables.
const Case kTextCases[] = {
    {"NoTable", "<p>hello</p>", ""},
    {"Empty", "", ""},
    {"UnterminatedTable", "<table><tr><td>x</td></tr>", ""},
    {"UnterminatedAfterComplete", "<table>a</table> <table>b</td>", "<table>a</table>"},
    {"TextOutsideIsDropped", "before<table>a</table>after", "<table>a</table>"},
    {"TwoInARow", "<table>a</table>x<table>b</table>", "<table>a</table><table>b</table>"},
    {"Nested", "<table><tr><td><table><tr><td>in</td></tr></table></td></tr></table>mid<table>z</table>",
     "<table>  <tr>\r\n    <td><table>  <tr>\r\n    <td>in</td>\r\n  </tr>\r\n</table>"
     "<table>z</table>"},
    {"StrayClosingTag", "</table>x<table>a</table>", "<table>a</table>"},
    {"MixedCase", "<TABLE><Tr><TD>x</Td></tR></TaBlE>", "<table>  <tr>\r\n    <td>x</td>\r\n  </tr>\r\n</table>"},
    {"DroppedTagsAndComments",
     "<table><tbody><tr><td><p class=x><span>a</span><!-- c --><br></td></tr></tbody></table>",
     "<table>  <tr>\r\n    <td>a</td>\r\n  </tr>\r\n</table>"},
    {"ConditionalComment", "<table><!--[if gte mso 9]><xml>x</xml><![endif]--></table>", "<table>x</table>"},
    {"TextKeepsLineBreaksAndEntities", "<table>\r\n a&nbsp;\t\xD0\xAF\n</table>",
     "<table>\r\n a&nbsp;\t\xD0\xAF\n</table>"},
    {"LineBreakInsideNameDropsTag", "<table><td\ncolspan=2>x</table>", "<table>x</table>"},
    {"CrLfInsideNameDropsTag", "<table><td\r\ncolspan=2>x</table>", "<table>x</table>"},
    {"SpaceBeforeLineBreak", "<table><td \ncolspan=2>x</table>", "<table>    <td colspan=\"2\">x</table>"},
    {"SpaceAfterLineBreak", "<table><td\n colspan=2>x</table>", "<table>    <td colspan=\"2\">x</table>"},
    {"LineBreakInClosingTable", "<table>x</table\n>y</table>", "<table>x</table>y</table>"},
    {"TabAfterName", "<table><td\tcolspan=2>x</td></table>", "<table>x</td>\r\n</table>"},
    {"GreaterThanInValue", "<table><td title=\"a>b\">x</td></table>", "<table>    <td>b\">x</td>\r\n</table>"},
    {"LessThanInsideTag", "<table><<td>x</table>", "<table>x</table>"},
    {"ClosingTagWithSpace", "<table></td ></table>", "<table></td>\r\n</table>"},
    {"TheadIsNotTh", "<table><thead><th>h</th></thead></table>", "<table>    <th>h</th>\r\n</table>"},
    {"TableNameOnlyBegins", "<tablex>a</table>", "a</table>"},
    {"Lists", "<table><UL><li>a</li></ul><ol type=1><li>b</LI></OL></table>",
     "<table><ul><li>a</li></ul><ol><li>b</li></ol></table>"},
    {"NulBytesPass", std::string("<table>a\0b<td\0>c</table>", 24), std::string("<table>a\0bc</table>", 19)},
};

// GoogleTest runs each TEST_P of a fixture with all the values given to that fixture, so one class
// for both case tables would send single tags through ExtractTables as well.
class ExtractTablesCase : public testing::TestWithParam<Case> {};

// A table ends at the first "</table>", so in Nested the outer table's rest is lost together with
// "mid". Line breaks are taken out of a tag before its name is read: "<td\ncolspan=2>" becomes
// "<tdcolspan=2>", an unknown name, and is dropped, while a space on either side of the break
// saves it. "</table\n>" does not end a table, yet it is still written out as "</table>".
TEST_P(ExtractTablesCase, Output) { EXPECT_EQ(ExtractTables(GetParam().input), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Texts, ExtractTablesCase, testing::ValuesIn(kTextCases), CaseName());

// Single tags through CleanTag.
const Case kTagCases[] = {
    {"PlainCell", "<td>", "    <td>"},
    {"PlainRow", "<TR>", "  <tr>\r\n"},
    {"CellWithOtherAttributes", "<td width=3 class=x>", "    <td>"},
    {"Dropped", "<p>", ""},
    {"DroppedLongName", "<blockquote>", ""},
    {"Colspan", "<td colspan=2>", "    <td colspan=\"2\">"},
    {"ColspanQuoted", "<td colspan=\"2\">", "    <td colspan=\"2\">"},
    {"ColspanUpperCase", "<TD COLSPAN=2>", "    <td colspan=\"2\">"},
    {"ColspanTwoDigits", "<td colspan=12>", "    <td colspan=\"12\">"},
    {"ColspanSpacesAroundEquals", "<td colspan = 2>", "    <td>"},
    {"ColspanCutAtWindowEnd", "<td colspan=12345678901234>", "    <td colspan=\"123456789\">"},
    {"ColspanSpaceInQuotesStopsWindow", "<td colspan=\" 7\">", "    <td>"},
    {"ColspanNoValue", "<td colspan=>", "    <td>"},
    {"ColspanAtTagEnd", "<td colspan", "    <td>"},
    {"Rowspan", "<td rowspan=4>", "    <td rowspan=\"4\">"},
    {"BothSpans", "<td rowspan=2 colspan=3>", "    <td rowspan=\"2\" colspan=\"3\">"},
    {"BothSpansReversed", "<td colspan=3 rowspan=2>", "    <td rowspan=\"2\" colspan=\"3\">"},
    {"BothSpansQuotedMixedCase", "<TD ROWSPAN=\"12\" ColSpan=\"3\">", "    <td rowspan=\"12\" colspan=\"3\">"},
    {"RowspanDigitsColspanNone", "<td rowspan=2 colspan=x>", "    <td>"},
    {"RowspanNoneColspanDigits", "<td rowspan=x colspan=3>", "    <td colspan=\"3\">"},
    {"SpanNameInsideStyle", "<td style=\"colspan:5\">", "    <td colspan=\"5\">"},
    {"HeaderCell", "<th colspan=2>", "    <th colspan=\"2\">"},
    {"RowWithSpan", "<tr rowspan=2>", "  <tr rowspan=\"2\">"},
    {"ClosingCellWithSpan", "</td colspan=2>", "</td>\r\n colspan=\"2\">"},
    {"ClosingRowWithSpan", "</TR rowspan=3>", "  </tr>\r\n rowspan=\"3\">"},
    {"ListItemWithSpan", "<li colspan=2>", "<li> colspan=\"2\">"},
    {"TableWithSpan", "<table colspan=2>", "<table colspan=\"2\">"},
    {"TableWithoutSpan", "<table border=1 cellpadding=0>", "<table>"},
};

class CleanTagCase : public testing::TestWithParam<Case> {};

// The digits are read from nine bytes that begin eight behind the start of the attribute's name,
// and a space ends them early. So 12345678901234 gives 123456789, "colspan = 2" gives nothing
// because the space behind "=" comes first, and "colspan:5" inside a style counts. When both spans
// have digits, rowspan is written first, whatever their order in the tag.
TEST_P(CleanTagCase, Output) { EXPECT_EQ(CleanTag(GetParam().input), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Tags, CleanTagCase, testing::ValuesIn(kTagCases), CaseName());

}  // namespace
