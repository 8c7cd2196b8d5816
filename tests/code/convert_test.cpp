// The conversion of program source into HTML, step by step and as a whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "code/convert.h"
#include "code/keywords.h"
#include "encoding/ascii.h"
#include "tests/support/case_name.h"

namespace {

using code::Language;

std::string Repeat(std::string_view s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out.append(s);
  return out;
}

TEST(CodeConvert, WorkedExampleStepByStep) {
  const std::string text = "if a<b then\n  x := 'end';\n";
  // Escaping has to come first: the later steps add tags and entities of their own, and escaping
  // after them would turn "<b>" into "&lt;b&gt;".
  const std::string escaped = code::EscapeCode(text);
  EXPECT_EQ(escaped, "if a&lt;b then\n  x := 'end';\n");
  // Keywords are marked while the line ends are still bare. LF is a delimiter and "<" is not, so
  // after MarkLineBreaks the "then" of "then<br/>" would stay plain.
  const std::string bold = code::BoldKeywords(escaped, Language::kPascal);
  EXPECT_EQ(bold, "<b>if</b> a&lt;b <b>then</b>\n  x := 'end';\n");
  const std::string marked = code::MarkLineBreaks(bold);
  EXPECT_EQ(marked, "<b>if</b> a&lt;b <b>then</b><br/>\n  x := 'end';<br/>\n");
  // Each leading space yields two "&nbsp;", and the spaces themselves are kept behind them: two
  // spaces become four entities and two spaces.
  const std::string indented = code::IndentLeadingSpaces(marked);
  EXPECT_EQ(indented, "<b>if</b> a&lt;b <b>then</b><br/>\n&nbsp;&nbsp;&nbsp;&nbsp;  x := 'end';<br/>\n");
  EXPECT_EQ(code::ConvertCode(text, Language::kPascal), indented);
}

TEST(CodeKeywords, ListsAreAsDrawnUp) {
  // Asserted and not just expected, because the loops below index up to entries 111 and 90 and
  // would read past the end of a shorter list.
  ASSERT_EQ(code::PascalKeywords.size(), 111u);
  ASSERT_EQ(code::CppKeywords.size(), 90u);
  // The first and last entry of each group of ten.
  const std::pair<std::size_t, std::string_view> pascal[] = {{1, "If"},
                                                             {10, "Is"},
                                                             {11, "Read"},
                                                             {20, "Nil"},
                                                             {21, "To"},
                                                             {30, "Final"},
                                                             {31, "Set"},
                                                             {40, "Object"},
                                                             {41, "Index"},
                                                             {50, "Record"},
                                                             {51, "Array"},
                                                             {60, "Dynamic"},
                                                             {61, "Message"},
                                                             {70, "deprecated"},
                                                             {71, "Abstract"},
                                                             {80, "Assembler"},
                                                             {81, "Readonly"},
                                                             {90, "Automated"},
                                                             {91, "Register"},
                                                             {100, "Implements"},
                                                             {101, "Dispinterface"},
                                                             {111, "Stringresource"}};
  // The tables count from 1, so entry 10 sits at index 9.
  for (const auto& [n, word] : pascal) EXPECT_EQ(code::PascalKeywords[n - 1], word) << n;
  const std::pair<std::size_t, std::string_view> cpp[] = {
      {1, "if"},        {10, "__asm"},           {11, "catch"},    {20, "__int64"},
      {21, "false"},    {30, "float"},           {31, "this"},     {40, "try"},
      {41, "__dispid"}, {50, "default"},         {51, "_stdcall"}, {60, "short"},
      {61, "typeid"},   {70, "__closure"},       {71, "unsigned"}, {80, "register"},
      {81, "continue"}, {90, "reinterpret_cast"}};
  for (const auto& [n, word] : cpp) EXPECT_EQ(code::CppKeywords[n - 1], word) << n;
}

TEST(CodeKeywords, EntriesAreDistinctWordsOfTwoToSixteenBytes) {
  for (Language language : {Language::kPascal, Language::kCpp}) {
    std::set<std::string> lowered;
    for (std::string_view k : code::KeywordsOf(language)) {
      // Bolding ignores letter case, so two entries differing in case alone would be the same
      // keyword. For such a duplicate, insert returns false in `second`.
      EXPECT_TRUE(lowered.insert(encoding::LowerAscii(k)).second) << k;
      EXPECT_GE(k.size(), 2u);
      EXPECT_LE(k.size(), 16u);
      // std::isalpha is undefined for negative values other than EOF, and a plain char from 128 up
      // can be negative; hence the cast.
      EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(k[0])) || k[0] == '_') << k;
      for (char c : k) {
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << k;
        // A keyword is recognised by the delimiters on either side of it, so it must not contain
        // one itself.
        EXPECT_FALSE(code::IsKeywordDelimiter(c)) << k;
      }
    }
  }
  EXPECT_EQ(code::KeywordsOf(Language::kNone).size(), 0u);
}

TEST(CodeKeywords, DelimitersAreExactlyTheFifteenBytes) {
  // The list starts with a NUL, so its length is given: without it the string would be empty.
  const std::string members("\0\n\r !(),.:;=?[]", 15);
  int count = 0;
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const bool listed = members.find(c) != std::string::npos;
    EXPECT_EQ(code::IsKeywordDelimiter(c), listed) << b;
    count += listed;
  }
  // Each byte value is counted once, so a byte listed twice above would leave the count under 15.
  EXPECT_EQ(count, 15);
}

// A line as typed, and what escaping and bolding make of it.
struct BoldCase {
  const char* name;
  Language language;
  const char* text;
  const char* bolded;
};

// GoogleTest prints a failing parameter through this, by name and not as the bytes of the struct.
void PrintTo(const BoldCase& c, std::ostream* os) { *os << c.name; }

class CodeBoldBoundary : public testing::TestWithParam<BoldCase> {};

TEST_P(CodeBoldBoundary, EscapedThenBolded) {
  const BoldCase& c = GetParam();
  // BoldKeywords sees entities and not the characters typed. An opening quote becomes "&quot;",
  // whose ";" is a delimiter, so the keyword after it can be bold. A closing quote begins with
  // "&", which is none, so a keyword in front of it stays plain.
  EXPECT_EQ(code::BoldKeywords(code::EscapeCode(c.text), c.language), c.bolded);
}

constexpr Language P = Language::kPascal;
constexpr Language C = Language::kCpp;

// One delimiter can serve two words: in "end;end" the ";" ends the first keyword and opens the
// second, so a match must not use it up. A tab is no delimiter, which keeps "\tbegin" plain. The
// Cyrillic literals are split after \x8e because the escape would take the "e" of "end" as a
// further hex digit.
INSTANTIATE_TEST_SUITE_P(
    Table, CodeBoldBoundary,
    testing::Values(
        // A letter, digit or underscore touching the keyword keeps it plain.
        BoldCase{"letters_digits_underscore_keep_plain", P, "Ending endless _if end2\n", "Ending endless _if end2\n"},
        BoldCase{"punctuation_around", P, "x.end (if end; [in]\n", "x.<b>end</b> (<b>if</b> <b>end</b>; [<b>in</b>]\n"},
        // "const" never alone inside "const_cast"; the template's "&lt;" is no delimiter.
        BoldCase{"const_inside_const_cast", C, "p = const_cast<T*>(q);\n", "p = const_cast&lt;T*&gt;(q);\n"},
        BoldCase{"const_cast_alone", C, "const_cast (q)\n", "<b>const_cast</b> (q)\n"},
        BoldCase{"longer_keywords", P, "Finally Finalization Final\n",
                 "<b>Finally</b> <b>Finalization</b> <b>Final</b>\n"},
        BoldCase{"template_brackets", C, "vector<int> v;\n", "vector&lt;int&gt; v;\n"},
        BoldCase{"type_in_parentheses", C, "(int)x\n", "(<b>int</b>)x\n"},
        // Start and end of the text and of a line.
        BoldCase{"start_and_end_of_lines", P, "begin\nx :=\nend\n", "<b>begin</b>\nx :=\n<b>end</b>\n"},
        BoldCase{"any_letter_case", P, "BEGIN Begin begin\n", "<b>BEGIN</b> <b>Begin</b> <b>begin</b>\n"},
        BoldCase{"semicolon_between", P, "end;end\n", "<b>end</b>;<b>end</b>\n"},
        BoldCase{"semicolon_after_both", P, "end;end;\n", "<b>end</b>;<b>end</b>;\n"},
        BoldCase{"tab_before", P, "\tbegin x\n", "\tbegin x\n"},
        BoldCase{"space_before", P, " begin x\n", " <b>begin</b> x\n"},
        // Comments and strings are not told apart from code.
        BoldCase{"comment_and_quotes", P, "{ begin } 'end'\n", "{ <b>begin</b> } 'end'\n"},
        BoldCase{"open_double_quote", P, "s := \"end;\n", "s := &quot;<b>end</b>;\n"},
        BoldCase{"double_quotes_around", P, "s := \"end\"\n", "s := &quot;end&quot;\n"},
        BoldCase{"tags_escaped", P, "<b>x</b>\n", "&lt;b&gt;x&lt;/b&gt;\n"},
        BoldCase{"ampersands_escaped", C, "if (a && b)\n", "<b>if</b> (a &amp;&amp; b)\n"},
        BoldCase{"underscores_and_sizeof", C, "__int64 x = sizeof(y);\n", "<b>__int64</b> x = <b>sizeof</b>(y);\n"},
        BoldCase{"method_after_dot", P, "a.Write(x)\n", "a.<b>Write</b>(x)\n"},
        // Bytes from 128 up are no delimiters; NUL and CR are.
        BoldCase{"cyrillic_letter_before", P,
                 "\xd1\x8e"
                 "end end\n",
                 "\xd1\x8e"
                 "end <b>end</b>\n"},
        BoldCase{"question_mark_and_colon", C, "x?true:false\n", "x?<b>true</b>:<b>false</b>\n"},
        BoldCase{"exclamation_mark", C, "x!=this\n", "x!=<b>this</b>\n"},
        // The other language's words stay plain.
        BoldCase{"pascal_words_in_cpp", C, "begin end\n", "begin end\n"},
        BoldCase{"cpp_word_in_pascal", P, "int x\n", "int x\n"},
        BoldCase{"no_language", Language::kNone, "if x then\n", "if x then\n"}),
    CaseName());

TEST(CodeBold, NulAndCrAndTheEdgesOfTheTextAreDelimiters) {
  using std::string_literals::operator""s;
  // The s suffix keeps the text behind the NUL, where a bare pointer would end it. The first "end"
  // has nothing before it and the last nothing after it, yet both are bold.
  EXPECT_EQ(code::BoldKeywords("end\0end\rend"s, P), "<b>end</b>\0<b>end</b>\r<b>end</b>"s);
}

// Whole texts through the full conversion.
struct ConvertCase {
  const char* name;
  const char* text;
  const char* html;
};

void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.name; }

class CodeConvertWhole : public testing::TestWithParam<ConvertCase> {};

// The texts that are not empty end in LF, as CodeText leaves them, so no case here depends on how
// an unfinished last line is treated.
TEST_P(CodeConvertWhole, Pascal) { EXPECT_EQ(code::ConvertCode(GetParam().text, P), GetParam().html); }

// The run of leading spaces stops at the first other character: " \tx" has one space, giving two
// "&nbsp;", the space and then the untouched tab. "\tbegin" has none, so nothing is added in
// front.
INSTANTIATE_TEST_SUITE_P(
    Table, CodeConvertWhole,
    testing::Values(ConvertCase{"empty", "", ""},  // an editor without lines stays empty
                    ConvertCase{"one_empty_line", "\n", "<br/>\n"},
                    ConvertCase{"empty_line_between", "a\n\nb\n", "a<br/>\n<br/>\nb<br/>\n"},
                    ConvertCase{"ampersands", "a && b\n", "a &amp;&amp; b<br/>\n"},
                    // Spaces only: by the time they are indented the line ends with "<br/>".
                    ConvertCase{"spaces_only", "   \n", "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;   <br/>\n"},
                    ConvertCase{"tab_indent", "\tbegin\n", "\tbegin<br/>\n"},
                    ConvertCase{"space_then_tab", " \tx\n", "&nbsp;&nbsp; \tx<br/>\n"},
                    ConvertCase{"indented_keyword", "  end\n", "&nbsp;&nbsp;&nbsp;&nbsp;  <b>end</b><br/>\n"},
                    ConvertCase{"tags_escaped", "<b>x</b>\n", "&lt;b&gt;x&lt;/b&gt;<br/>\n"}),
    CaseName());

TEST(CodeConvert, IndentLeavesLinesOfSpacesAndTabbedLinesAlone) {
  // Taken alone, this step leaves a line of spaces as it is, because LF follows the run directly.
  // ConvertCode indents such a line, so swapping this step with MarkLineBreaks would change the
  // result.
  EXPECT_EQ(code::IndentLeadingSpaces("   \n\t x\n\n"), "   \n\t x\n\n");
  // The last line is indented although it has no LF.
  EXPECT_EQ(code::IndentLeadingSpaces(" x\n  y"), "&nbsp;&nbsp; x\n&nbsp;&nbsp;&nbsp;&nbsp;  y");
  EXPECT_EQ(code::MarkLineBreaks(""), "");
  EXPECT_EQ(code::MarkLineBreaks("a\n\n"), "a<br/>\n<br/>\n");
}

TEST(CodeConvert, SecondRunEscapesTheMarkupOfTheFirst) {
  const std::string once = code::ConvertCode(" begin\n", P);
  EXPECT_EQ(once, "&nbsp;&nbsp; <b>begin</b><br/>\n");
  // The first result begins with "&" and not a space, so nothing is indented again. "begin" now
  // stands between "&gt;" and "&lt;": the ";" before it is a delimiter, the "&" after it is not,
  // so it stays plain. The old "<br/>" has become text, and the line gets a new one.
  EXPECT_EQ(code::ConvertCode(once, P), "&amp;nbsp;&amp;nbsp; &lt;b&gt;begin&lt;/b&gt;&lt;br/&gt;<br/>\n");
}

TEST(CodeConvert, EscapeThenConvertEscapesTwice) {
  // Escaping does not recognise entities: the "&" of "&lt;" is escaped like any other, which gives
  // "&amp;lt;".
  EXPECT_EQ(code::ConvertCode(code::EscapeCode("a<b\n"), P), "a&amp;lt;b<br/>\n");
}

TEST(CodeText, LinesSplitAtEveryKindOfLineEnd) {
  // An empty text has no lines, so it gets no LF, while "x" below gets the one it lacks.
  EXPECT_EQ(code::CodeText(""), "");
  EXPECT_EQ(code::CodeText("x"), "x\n");
  EXPECT_EQ(code::CodeText("\n"), "\n");
  // CR LF counts as one line end, and so does a CR without LF: "\r\n\r\n" and "\r\r" both give two
  // empty lines.
  EXPECT_EQ(code::CodeText("a\r\nb\rc\nd"), "a\nb\nc\nd\n");
  EXPECT_EQ(code::CodeText("\r\n\r\n"), "\n\n");
  EXPECT_EQ(code::CodeText("\r\r"), "\n\n");
}

// Past 32,767 bytes and 32,768 lines the rules stay the same.
TEST(CodeConvertBig, ManyLines) {
  const std::size_t lines = 70000;
  // At 21 bytes a line this makes 1470000 bytes. Lines convert independently of each other, so the
  // expected text is one converted line repeated.
  const std::string text = Repeat("  begin x := y; end;\n", lines);
  const std::string html = code::ConvertCode(text, P);
  EXPECT_EQ(html, Repeat("&nbsp;&nbsp;&nbsp;&nbsp;  <b>begin</b> x := y; <b>end</b>;<br/>\n", lines));
}

TEST(CodeConvertBig, LongLine) {
  const std::size_t spaces = 40000;
  const std::string text = std::string(spaces, ' ') + "end " + std::string(40000, 'x') + " if\n";
  // The entities all come before the kept spaces and do not alternate with them: 40000 spaces give
  // 80000 "&nbsp;", then the 40000 spaces.
  EXPECT_EQ(code::ConvertCode(text, P), Repeat("&nbsp;&nbsp;", spaces) + std::string(spaces, ' ') + "<b>end</b> " +
                                            std::string(40000, 'x') + " <b>if</b><br/>\n");
}

TEST(CodeConvertBig, WholeEqualsTheStepsWithOrWithoutAFinalLineFeed) {
  // Long enough to go through in several pieces; the last piece without LF
  // (never the editor's text) is still converted as the steps would.
  const std::string body = Repeat(" if x then\n\tend;\n  \n", 20000) + "  end";
  for (const std::string& text : {body, body + "\n", body + "\n   ", std::string(200000, 'x') + " end"}) {
    EXPECT_EQ(code::ConvertCode(text, P),
              code::IndentLeadingSpaces(code::MarkLineBreaks(code::BoldKeywords(code::EscapeCode(text), P))));
  }
}

}  // namespace
