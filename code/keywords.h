#pragma once
// The keyword lists of the two languages the code dialog knows, and the bytes
// that may stand next to a keyword for it to count as one.
#include <array>
#include <cstddef>
#include <string_view>

namespace code {

enum class Language { kNone, kPascal, kCpp };

// Letters only; the letter case of an entry plays no part in matching.
extern const std::array<std::string_view, 111> PascalKeywords;
// Letters, digits and underscores.
extern const std::array<std::string_view, 90> CppKeywords;

// A view of one of the lists above (or of a test's own list).
struct KeywordList {
  const std::string_view* first = nullptr;
  std::size_t count = 0;
  const std::string_view* begin() const { return first; }
  const std::string_view* end() const { return first + count; }
  std::size_t size() const { return count; }
};

// Pascal's list, C++'s list, or no list at all for kNone.
KeywordList KeywordsOf(Language language);

// NUL, LF, CR, space and ! ( ) , . : ; = ? [ ] -- nothing else: not the tab,
// the underscore, "<", ">", "&", the quotes or any byte from 128 up.
inline constexpr std::string_view KeywordDelimiters{"\0\n\r !(),.:;=?[]", 15};

namespace detail {
constexpr std::array<bool, 256> BuildDelimiterTable() {
  std::array<bool, 256> table{};
  for (const char c : KeywordDelimiters) table[static_cast<unsigned char>(c)] = true;
  return table;
}
inline constexpr std::array<bool, 256> kIsDelimiter = BuildDelimiterTable();
}  // namespace detail

constexpr bool IsKeywordDelimiter(char c) { return detail::kIsDelimiter[static_cast<unsigned char>(c)]; }

}  // namespace code
