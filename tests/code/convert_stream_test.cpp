// The code conversion fed in pieces against the whole-text one: the same
// bytes wherever the pieces are cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "code/convert.h"
#include "tests/code/reference_steps.h"
#include "tests/support/case_name.h"

namespace {

using code::Language;

constexpr Language kLanguages[] = {Language::kNone, Language::kPascal, Language::kCpp};

// The stream takes raw bytes, so the reference side first goes through CodeText, which turns them
// into lines ending in LF: "x" becomes "x\n" and then "x<br/>\n".
std::string Whole(std::string_view bytes, Language language) {
  return code::ConvertCode(code::CodeText(bytes), language);
}

// `bytes` fed in pieces ending at `cuts` (ascending); the largest write is
// kept in *largest_write when asked for.
std::string Streamed(std::string_view bytes, const std::vector<std::size_t>& cuts, Language language,
                     std::size_t* largest_write = nullptr) {
  std::string out;
  std::size_t largest = 0;
  code::CodeStream stream(language, [&](std::string_view piece) {
    EXPECT_FALSE(piece.empty());
    largest = std::max(largest, piece.size());
    out.append(piece);
  });
  std::size_t from = 0;
  for (const std::size_t cut : cuts) {
    // A cut at 0 feeds an empty piece, which must change nothing. With the cuts {2, 5} the pieces
    // are bytes 0 to 1, bytes 2 to 4 and the rest.
    stream.Feed(bytes.substr(from, cut - from));
    from = cut;
  }
  stream.Feed(bytes.substr(from));
  // Until this call the stream cannot know that the text is over: a last line without a line end
  // still owes its "<br/>\n".
  stream.Finish();
  if (largest_write) *largest_write = largest;
  return out;
}

std::vector<std::size_t> RandomCuts(std::size_t size, std::size_t longest_piece, std::mt19937& rng) {
  std::vector<std::size_t> cuts;
  // Cuts rise by 1 to longest_piece, which must not be 0, and stay below size. A longest_piece of
  // 1 cuts between all bytes; an empty text gets no cut.
  for (std::size_t at = 1 + rng() % longest_piece; at < size; at += 1 + rng() % longest_piece) cuts.push_back(at);
  return cuts;
}

std::string Repeat(std::string_view s, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out.append(s);
  return out;
}

struct Case {
  const char* name;
  std::string bytes;
};
// GoogleTest finds this by the argument's type and shows the name in messages, not the text, which
// can run to hundreds of kilobytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The text with NULs is given a length, since from a bare pointer std::string would stop at the
// first one. The literal after \xe0 is split because the escape would take the "e" of "end" as a
// hex digit.
const Case kCases[] = {
    {"empty", ""},
    {"no_final_line_end", "if a<b then\n  x := 'end';"},
    {"crlf", "begin\r\n  x;\r\nend\r\n"},
    {"lone_cr", "a\rb\r\r  if\r"},
    {"crlf_after_spaces", "   \r\n \r\n\r\n"},
    {"spaces_only", "      "},
    {"lf_only", "\n"},
    {"keyword_after_entity", "x\"if y&end<begin>\"do\"\n"},
    {"utf8_letters", "\xd0\xbf\xd1\x80\xd0\xb8 if \xd0\xb1\n  \xd1\x8f end\xd1\x8f end"},
    {"windows_1251", "\xef\xf0\xe8 if \xff\xe0" "end\r\n  \xc0 begin"},
    {"nul_and_tab", std::string("if\0end\0\t if\n \tend", 18)},
    {"keywords_in_any_case", "BEGIN End iF Const_Cast const_cast\n"},
    {"long_line_of_spaces", std::string(200000, ' ') + "if\n" + std::string(150000, ' ')},
    {"long_runs", std::string(100000, 'a') + " end " + std::string(70000, 'b') + "if end" + std::string(90000, 'c')},
    {"keywords_across_pieces", Repeat("if end\r\n  begin;", 20000)},
    {"long_run_of_entities", Repeat("&", 50000) + "if\"end" + Repeat("<", 70000)},
    {"one_long_line", Repeat("x := a[i] or b; if ", 12000)},
};

class CodeStreamCases : public testing::TestWithParam<Case> {};

TEST_P(CodeStreamCases, EqualsTheWholeConversionWhereverItIsCut) {
  const std::string& bytes = GetParam().bytes;
  for (const Language language : kLanguages) {
    const std::string whole = Whole(bytes, language);
    ASSERT_EQ(Streamed(bytes, {}, language), whole);
    // One conversion per position makes the work grow with the square of the length, hence the
    // limit.
    if (bytes.size() <= 64) {
      // Cut at every position, and at every byte.
      std::vector<std::size_t> every;
      // Cuts at 0 and at the size give an empty first or last piece. `every` leaves both out, so
      // its pieces are one byte each.
      for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        ASSERT_EQ(Streamed(bytes, {cut}, language), whole) << "cut at " << cut;
        if (cut > 0 && cut < bytes.size()) every.push_back(cut);
      }
      ASSERT_EQ(Streamed(bytes, every, language), whole);
    }
    // Made anew for each language from a fixed seed, so they share the same cuts and a failure can
    // be repeated.
    std::mt19937 rng(11);
    for (const std::size_t longest_piece : {1u, 7u, 100u, 5000u, 70000u}) {
      if (longest_piece == 1 && bytes.size() > 64 * 1024) continue;  // slow and adds nothing
      ASSERT_EQ(Streamed(bytes, RandomCuts(bytes.size(), longest_piece, rng), language), whole)
          << "pieces of up to " << longest_piece;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, CodeStreamCases, testing::ValuesIn(kCases), CaseName());

TEST(CodeStream, RandomTextsCutAnywhere) {
  std::mt19937 rng(2026);
  for (int round = 0; round < 1500; ++round) {
    const std::string bytes = reference::RandomText(rng, rng() % 40);
    for (const Language language : kLanguages) {
      const std::string whole = Whole(bytes, language);
      for (std::size_t cut = 0; cut <= bytes.size(); ++cut)
        ASSERT_EQ(Streamed(bytes, {cut}, language), whole) << "cut at " << cut << " of [" << bytes << "]";
      ASSERT_EQ(Streamed(bytes, RandomCuts(bytes.size(), 5, rng), language), whole) << "[" << bytes << "]";
    }
  }
}

TEST(CodeStream, BigRandomTextInRandomPieces) {
  std::mt19937 rng(5);
  const std::string bytes = reference::RandomText(rng, 200000);
  // More than 300000 bytes in pieces of at most 100000 make at least four pieces.
  ASSERT_GT(bytes.size(), 300000u);
  for (const Language language : {Language::kPascal, Language::kCpp})
    EXPECT_EQ(Streamed(bytes, RandomCuts(bytes.size(), 100000, rng), language), Whole(bytes, language));
}

TEST(CodeStream, WritesALongLineInBoundedPieces) {
  // A line's leading spaces grow the output thirteen times over: it goes out
  // a block at a time, as do long runs and long lines, whatever the pieces.
  for (const std::string& bytes : {std::string(3000000, ' ') + "x", std::string(3000000, 'x'),
                                   Repeat("if ", 1000000)}) {
    std::size_t largest = 0;
    // The cut leaves two pieces of about 1500000 bytes, above the limit of 1048576, so a stream
    // that handed on each piece whole would fail here.
    const std::string out = Streamed(bytes, {bytes.size() / 2}, Language::kPascal, &largest);
    EXPECT_EQ(out, Whole(bytes, Language::kPascal));
    EXPECT_LE(largest, 1u << 20);
  }
}

}  // namespace
