/*
 * Turns a PCRE2 compile error code into a message for the user by looking it up in a constant
 * table. No PCRE2 function is called here: its header supplies just the names of the codes, while
 * the code and the fallback text come from the caller.
 */
#include "search/error_wording.h"

// pcre2.h needs this defined before it is included; 8 picks the library for patterns held as
// bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "platform/out_of_memory.h"

namespace search {

namespace {

struct Wording {
  int code;
  // A view that owns nothing: the table is constexpr, so its texts have to be constants that last
  // as long as the program.
  std::string_view text;
};

// The compile errors a pattern typed into the find field runs into.
constexpr Wording kWordings[] = {
    {PCRE2_ERROR_END_BACKSLASH, "\\ в конце"},
    {PCRE2_ERROR_END_BACKSLASH_C, "\\c в конце"},
    {PCRE2_ERROR_UNKNOWN_ESCAPE, "неизвестный знак после \\"},
    {PCRE2_ERROR_QUANTIFIER_OUT_OF_ORDER, "в {} меньшее число стоит вторым"},
    {PCRE2_ERROR_QUANTIFIER_TOO_BIG, "слишком большое число в {}"},
    {PCRE2_ERROR_MISSING_SQUARE_BRACKET, "не закрыта квадратная скобка ["},
    {PCRE2_ERROR_ESCAPE_INVALID_IN_CLASS, "такое \\ нельзя внутри [ ]"},
    {PCRE2_ERROR_CLASS_RANGE_ORDER, "в диапазоне [ ] больший знак стоит первым"},
    {PCRE2_ERROR_QUANTIFIER_INVALID, "*, +, ? или {} не после того, что можно повторить"},
    {PCRE2_ERROR_INVALID_AFTER_PARENS_QUERY, "неизвестный знак после (?"},
    {PCRE2_ERROR_POSIX_CLASS_NOT_IN_CLASS, "класс [:…:] пишется только внутри [ ]"},
    {PCRE2_ERROR_MISSING_CLOSING_PARENTHESIS, "не закрыта скобка ("},
    {PCRE2_ERROR_BAD_SUBPATTERN_REFERENCE, "ссылка на группу, которой нет"},
    {PCRE2_ERROR_MISSING_COMMENT_CLOSING, "не закрыт комментарий (?#"},
    {PCRE2_ERROR_PARENTHESES_NEST_TOO_DEEP, "слишком много вложенных скобок"},
    {PCRE2_ERROR_PATTERN_TOO_LARGE, "выражение слишком длинное"},
    {PCRE2_ERROR_UNMATCHED_CLOSING_PARENTHESIS, "лишняя закрывающая скобка )"},
    {PCRE2_ERROR_LOOKBEHIND_NOT_FIXED_LENGTH, "просмотр назад (?<= или (?<! должен быть постоянной длины"},
    {PCRE2_ERROR_ZERO_RELATIVE_REFERENCE, "ссылки на группу 0 нет"},
    {PCRE2_ERROR_UNKNOWN_POSIX_CLASS, "неизвестный класс [:…:]"},
    {PCRE2_ERROR_CODE_POINT_TOO_BIG, "слишком большой код символа"},
    {PCRE2_ERROR_MISSING_NAME_TERMINATOR, "не закончено имя группы"},
    {PCRE2_ERROR_DUPLICATE_SUBPATTERN_NAME, "две группы с одним именем"},
    {PCRE2_ERROR_INVALID_SUBPATTERN_NAME, "имя группы не может начинаться с цифры"},
    {PCRE2_ERROR_UNKNOWN_UNICODE_PROPERTY, "неизвестное свойство в \\p или \\P"},
    {PCRE2_ERROR_CLASS_INVALID_RANGE, "диапазон в [ ] не может начинаться или кончаться классом"},
    {PCRE2_ERROR_HEAP_FAILED, kOutOfMemory},
};

}  // namespace

// A pattern such as "(ab" fails with PCRE2_ERROR_MISSING_CLOSING_PARENTHESIS and gets the table's
// words on an unclosed bracket. The result is a string of its own, so the caller's buffer behind
// `pcre2_text` may be reused afterwards.
std::string ErrorWording(int code, std::string_view pcre2_text) {
  // The first row with the code wins, so a second row for the same code would never be reached.
  for (const Wording& w : kWordings)
    if (w.code == code) return std::string(w.text);
  return std::string(pcre2_text);
}

}  // namespace search
