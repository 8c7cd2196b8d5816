// Why a typed expression does not compile, said in Russian for the mistakes
// people make by hand, as PCRE2 says it for the rare rest.
#include "search/error_wording.h"

#include <gtest/gtest.h>
#include <string>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "platform/out_of_memory.h"
#include "search/matcher.h"
#include "tests/support/case_name.h"

namespace {

struct ErrorCase {
  const char* name;
  std::string pattern;
  std::string error;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

const ErrorCase kErrors[] = {
    {"open_parenthesis", "(ab", "не закрыта скобка ("},
    {"extra_parenthesis", "ab)", "лишняя закрывающая скобка )"},
    {"open_bracket", "[ab", "не закрыта квадратная скобка ["},
    {"nothing_to_repeat", "*ab", "*, +, ? или {} не после того, что можно повторить"},
    {"braces_out_of_order", "a{3,1}", "в {} меньшее число стоит вторым"},
    {"range_out_of_order", "[z-a]", "в диапазоне [ ] больший знак стоит первым"},
    {"backslash_at_end", "ab\\", "\\ в конце"},
    {"unknown_after_query", "(?Q)", "неизвестный знак после (?"},
    {"lookbehind_not_fixed", "(?<=a+)b", "просмотр назад (?<= или (?<! должен быть постоянной длины"},
    {"no_such_group", "(a)\\2", "ссылка на группу, которой нет"},
    {"unknown_property", "\\p{Nope}", "неизвестное свойство в \\p или \\P"},
    // A rare one stays as PCRE2 words it; the find bar puts a Russian lead before it.
    {"rare_as_pcre2_says", "(*NOPE)", "(*VERB) not recognized or malformed"},
};

class Wording : public testing::TestWithParam<ErrorCase> {};

TEST_P(Wording, SaysWhyInRussianOrAsPcre2Does) {
  const ErrorCase& c = GetParam();
  const search::Pattern p(c.pattern, search::Options{false, false, true});
  ASSERT_FALSE(p.Valid());
  EXPECT_EQ(p.Error(), c.error);
}

INSTANTIATE_TEST_SUITE_P(Patterns, Wording, testing::ValuesIn(kErrors), CaseName());

TEST(ErrorWording, AnUnknownCodeKeepsPcre2sText) {
  EXPECT_EQ(search::ErrorWording(199, "some new error"), "some new error");
}

TEST(ErrorWording, MemoryRunningOutIsSaidAsEverywhereElse) {
  EXPECT_EQ(search::ErrorWording(PCRE2_ERROR_HEAP_FAILED, "failed to allocate heap memory"), kOutOfMemory);
}

}  // namespace
