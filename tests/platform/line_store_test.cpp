/*
 * Checks how the bytes of a file become lines joined by LF, and how they are written back. Each
 * row goes through SplitLines, and the text and flags it returns feed JoinLines, so the second
 * step works on real results of the first. The round trip need not give the same bytes: a missing
 * final line end is added, and mixed ones become alike. ToLf is checked apart from this.
 */
#include "platform/line_store.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace {

struct SplitCase {
  const char* name;
  std::string bytes;
  std::string joined;
  // Tells no lines from one empty line: "" and "\n" both join to "", but are written back as ""
  // and "\n".
  bool has_lines;
  // A single "\r\n" is enough to set it; a lone "\r" ends a line without setting it.
  bool crlf;
  std::string written;  // what JoinLines writes back
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitJoin : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitJoin, SplitsAtEveryLineEndAndWritesTheRecordedOne) {
  const SplitCase& c = GetParam();
  const linestore::Lines lines = linestore::SplitLines(c.bytes);
  EXPECT_EQ(lines.joined, c.joined);
  EXPECT_EQ(lines.has_lines, c.has_lines);
  EXPECT_EQ(lines.crlf, c.crlf);
  EXPECT_EQ(linestore::JoinLines(lines.joined, lines.has_lines, lines.crlf), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SplitJoin,
    testing::Values(SplitCase{"empty", "", "", false, false, ""},
                    SplitCase{"one_empty_line", "\n", "", true, false, "\n"},
                    SplitCase{"lf", "a\nb\n", "a\nb", true, false, "a\nb\n"},
                    SplitCase{"crlf", "a\r\nb\r\n", "a\nb", true, true, "a\r\nb\r\n"},
                    SplitCase{"mixed_becomes_crlf", "a\nb\r\nc\n", "a\nb\nc", true, true, "a\r\nb\r\nc\r\n"},
                    SplitCase{"lone_cr", "a\rb", "a\nb", true, false, "a\nb\n"},
                    SplitCase{"cr_cr_lf", "a\r\r\nb", "a\n\nb", true, true, "a\r\n\r\nb\r\n"},
                    SplitCase{"no_final_line_end", "abc", "abc", true, false, "abc\n"},
                    SplitCase{"empty_lines_kept", "a\n\n\n", "a\n\n", true, false, "a\n\n\n"},
                    SplitCase{"nul_and_invalid_utf8", std::string("\0\xff\xcf\n", 4), std::string("\0\xff\xcf", 3),
                              true, false, std::string("\0\xff\xcf\n", 4)}),
    CaseName());

TEST(ToLf, MakesEveryLineEndLf) {
  // Behind "d" stand "\r", "\r\n" and "\r", which make three line ends; the next check has one
  // "\r" fewer and gets two.
  EXPECT_EQ(linestore::ToLf("a\r\nb\rc\nd\r\r\n\r"), "a\nb\nc\nd\n\n\n");
  EXPECT_EQ(linestore::ToLf("a\r\nb\rc\nd\r\n\r"), "a\nb\nc\nd\n\n");
  EXPECT_EQ(linestore::ToLf(std::string("\0\r", 2)), std::string("\0\n", 2));
  EXPECT_EQ(linestore::ToLf(std::string("\r\0\r", 3)), std::string("\n\0\n", 3));
  EXPECT_EQ(linestore::ToLf(""), "");
}

}  // namespace
