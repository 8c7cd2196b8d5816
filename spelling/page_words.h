#pragma once
// The words a reader of a page sees, found in a stretch of its bytes: the
// text between tags and the values of title, alt and placeholder. Markup
// (tag and attribute names, other values, comments, script and style) is
// never read as words, nor are addresses, e-mail addresses, numbers and
// words with digits. No wx header.
//
// A tag inside a word that does not break the line for a reader (<b>, <i>,
// <span>, <a>...) leaves it one word: `при<b>мер</b>` is "пример", in two
// pieces of the page. Any other tag (<br>, <p>, <td>...) ends a word.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace spelling {

// Where a stretch begins: in the text, inside a tag, a comment, or the
// content of <script> or <style>.
enum class Context { kText, kTag, kComment, kRawText };

struct Word {
  std::string text;  // UTF-8, its pieces joined
  // Where it stands in the page, [from, to) from 0: one piece, or several
  // where a tag stands inside it.
  std::vector<std::pair<std::size_t, std::size_t>> pieces;
  std::size_t From() const { return pieces.front().first; }
  std::size_t To() const { return pieces.back().second; }
};

// Words longer than this are left alone: no reader's word is, and a checker
// takes long over such a string.
constexpr std::size_t kLongestWord = 100;

// How far past the end of a stretch a word cut by it, or a tag, is read.
constexpr std::size_t kReadPast = 512;

// The words of page[from, to), the scan starting at `from` in context `at`.
// A word cut by `from` is left out; one cut by `to` is read on to its end,
// kReadPast bytes at most. Nothing but the character before `from` and
// nothing further past `to` is read, so the cost follows the stretch, not
// the page.
std::vector<Word> ReaderWords(std::string_view page, std::size_t from, std::size_t to, Context at = Context::kText);

}  // namespace spelling
