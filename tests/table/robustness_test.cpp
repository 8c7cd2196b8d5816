// Hostile and generated input: everything must finish quickly (under the
// sanitizers too), not crash, and agree with the literal reference version.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "encoding/encoding.h"
#include "table/extract.h"
#include "table/table_import.h"
#include "tests/table/reference_extract.h"

namespace {

using table::ExtractTables;
using namespace std::string_literals;

// Looking for a ">" afresh from each "<" to the end of the text would take about 500 billion steps
// here.
TEST(Robustness, MillionLessThanWithoutGreaterThan) {
  const std::string lts(1000000, '<');
  EXPECT_EQ(ExtractTables(lts), "");
  EXPECT_EQ(table::TablesFromFileBytes(lts), "");
  // Inside a table the first ">" is the one of "</table>": all of it is one
  // dropped tag.
  EXPECT_EQ(ExtractTables("<table>" + lts + "</table>"), "<table>");
}

TEST(Robustness, ManyTableStartsWithoutEnd) {
  std::string html;
  for (int i = 0; i < 200000; ++i) html += "<table>";
  EXPECT_EQ(ExtractTables(html), "");
  html += "</table>";
  // The one end closes the table opened by the first start, and the other starts are plain tags
  // inside it. They come out unchanged: 200,000 times 7 bytes and 8 for the end, 1,400,008 in all.
  EXPECT_EQ(ExtractTables(html).size(), 200000u * 7 + 8);
}

TEST(Robustness, ManyStrayTableEndsBeforeATable) {
  // Every stray "</table>" is a pass of its own that finds the same "<table"
  // far behind it; finding that one afresh each time would take hours.
  std::string html;
  for (int i = 0; i < 200000; ++i) html += "</table>";
  // This start lies 1,600,000 bytes in. Searching for it anew from behind each stray end would
  // cross about 160 billion bytes in total.
  html += "<table>x</table>";
  EXPECT_EQ(ExtractTables(html), "<table>x</table>");
}

TEST(Robustness, LargeSingleTag) {
  const std::string filler(4 << 20, 'a');
  // The attribute stands 4 MiB behind the tag's name and must still be found.
  EXPECT_EQ(ExtractTables("<table><td " + filler + " colspan=2></table>"), "<table>    <td colspan=\"2\"></table>");
  // Here the filler is the name itself, which matches no row, so the whole tag goes.
  EXPECT_EQ(ExtractTables("<table><" + filler + "></table>"), "<table></table>");
  std::string broken = filler;
  // Puts about 52,000 line breaks into one tag; taking them out one at a time, moving the rest up
  // each time, would be quadratic. The first falls right behind "<td ", whose space keeps the name
  // apart from the filler.
  for (std::size_t i = 0; i < broken.size(); i += 80) broken[i] = '\n';
  EXPECT_EQ(ExtractTables("<table><td " + broken + "></table>"), "<table>    <td></table>");
}

TEST(Robustness, NulBytes) {
  const std::string nuls(1 << 20, '\0');
  EXPECT_EQ(ExtractTables(nuls), "");
  EXPECT_EQ(ExtractTables("<table>" + nuls + "</table>"), "<table>" + nuls + "</table>");
  // The s suffix keeps the literal's full length, where a plain one would end at its first NUL.
  // The NUL becomes part of the tag's name, so the tag is dropped, although "<table" has already
  // opened the table.
  EXPECT_EQ(ExtractTables("<table\0>x</table>"s), std::string("x</table>"));
  // FF is one letter in windows-1251 and becomes D1 8F. The NUL inside the table has to survive
  // that conversion, and the one before the table is dropped as outside text.
  EXPECT_EQ(table::TablesFromFileBytes("<meta charset=windows-1251>\0<table>\xFF\0</table>"s),
            "<table>\xD1\x8F\0</table>"s);
}

TEST(Robustness, UnterminatedTable) {
  std::string html = "<table>";
  for (int i = 0; i < 100000; ++i) html += "<tr><td colspan=2>cell</td></tr>\n";
  // Without a "</table>" nothing comes out, however many complete rows stand before the end of the
  // text.
  EXPECT_EQ(ExtractTables(html), "");
  EXPECT_EQ(table::TablesFromFileBytes(html), "");
}

TEST(Robustness, ManyShortLines) {
  // Two million LF-only lines: the line split must not look for a CR to the
  // end of the file for every line.
  std::string html = "<table>";
  for (int i = 0; i < 2000000; ++i) html += "x\n";
  html += "</table>";
  // The input serves as its own expected output: the table tags are already in their clean form,
  // "x" is text, and the LF line ends stay as they are.
  EXPECT_EQ(table::TablesFromFileBytes(html), html);
}

TEST(Robustness, OutputStaysWithinTwiceTheInput) {
  // The longest growth is a bare row tag: "<tr>" becomes two spaces, "<tr>", CR LF.
  std::string html = "<table>";
  // These 13 bytes become 25: "<tr>" and "<th>" grow from 4 to 8 each, and "</tr>" from 5 to 9.
  // That is just under the limit of 26, so a single byte more for each tag would break it.
  for (int i = 0; i < 100000; ++i) html += "<tr><th></tr>";
  html += "</table>";
  EXPECT_LE(ExtractTables(html).size(), 2 * html.size());
}

TEST(Robustness, ManyMetaTagsWithoutCharset) {
  std::string html;
  for (int i = 0; i < 200000; ++i) html += "<meta";
  // FF cannot occur in UTF-8, so the text does not pass as UTF-8 and its declared charset matters.
  // No "<meta" here has a ">", so a search for one from each of them would run to the end 200,000
  // times.
  html += "\xFF";
  EXPECT_EQ(encoding::DeclaredCharset(html), "");
  EXPECT_EQ(table::TablesFromFileBytes(html), "");
}

// Tag soup from pieces that matter to the scan, in every mix.
std::string Soup(std::mt19937& rng, int pieces) {
  // Many pieces are only parts of a tag, so neighbours join into whole ones: "<td", " colspan=",
  // "2" and ">" make a cell with a span. Other mixes leave a tag open or split its name.
  static const char* const kPieces[] = {"<table",
                                        "</table>",
                                        "<TABLE border=1>",
                                        "</TaBle>",
                                        "<tr>",
                                        "</tr>",
                                        "<td",
                                        "<TD",
                                        "<th ",
                                        "</td >",
                                        "<li>",
                                        "<ul",
                                        "</ol>",
                                        "<p>",
                                        "<!-- c -->",
                                        " colspan=",
                                        " rowspan=",
                                        "COLSPAN=\"",
                                        "ROWSPAN",
                                        "=",
                                        "\"",
                                        "'",
                                        "2",
                                        "13",
                                        "7",
                                        " ",
                                        "  ",
                                        "\t",
                                        "\r",
                                        "\n",
                                        "\r\n",
                                        ">",
                                        "<",
                                        "x",
                                        "Hi",
                                        "&nbsp;",
                                        "\xD0\x9F",
                                        "\xFF",
                                        "/",
                                        "style=\"colspan:3\"",
                                        "<tbody>"};
  // Both ends of this distribution are included, hence the - 1.
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
  std::string s;
  for (int i = 0; i < pieces; ++i) s += kPieces[pick(rng)];
  // The pieces are C strings and cannot carry a NUL, so it is added by hand. One more piece
  // follows, which puts the NUL inside the text rather than at its end and makes a soup one piece
  // longer than asked.
  s.push_back('\0');
  s += kPieces[pick(rng)];
  return s;
}

TEST(Reference, GeneratedTagSoupAgrees) {
  // The fixed seed gives the same soups on each run with the same standard library, so a failure
  // can be repeated.
  std::mt19937 rng(20240611);
  for (int n = 0; n < 3000; ++n) {
    // The number of pieces goes from 1 to 60 and round again, 50 soups of each size, so short
    // texts that are easy to read fail as early as long ones.
    const std::string html = Soup(rng, 1 + n % 60);
    ASSERT_EQ(ExtractTables(html), reference::ExtractTables(html)) << testing::PrintToString(html);
  }
}

TEST(Reference, GeneratedTagsAgree) {
  std::mt19937 rng(7);
  for (int n = 0; n < 3000; ++n) {
    std::string tag = Soup(rng, 1 + n % 8);
    // Brings the soup into the form in which the reference extraction hands tags to CleanTag: no
    // CR or LF, and one ">" as the last byte. For example, "<td\r\n colspan=2>x" becomes "<td
    // colspan=2>".
    tag.erase(std::remove(tag.begin(), tag.end(), '\r'), tag.end());
    tag.erase(std::remove(tag.begin(), tag.end(), '\n'), tag.end());
    const std::size_t gt = tag.find('>');
    // Cuts before the first ">" and puts one back, so a soup without any gets its closing ">" as
    // well. The reference reads a tag's name up to a space or ">".
    tag = (gt == std::string::npos ? tag : tag.substr(0, gt)) + ">";
    ASSERT_EQ(table::CleanTag(tag), reference::CleanTag(tag)) << testing::PrintToString(tag);
  }
}

}  // namespace
