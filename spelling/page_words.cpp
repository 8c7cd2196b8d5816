#include "spelling/page_words.h"

#include <algorithm>
#include <cstring>

#include "encoding/ascii.h"
#include "encoding/utf8.h"

namespace spelling {

namespace {

// Stands in the reader's text for a character that may be a letter but is
// not read here (&eacute;): the word it is in goes unchecked.
constexpr char32_t kUnknownLetter = 0xFFFC;

// Tags that do not break a word for a reader.
constexpr const char* kInlineTags[] = {
    "a",    "abbr", "b", "bdi",  "bdo",   "cite", "code",   "data",   "del", "dfn", "em",   "font", "i", "ins", "kbd",
    "mark", "q",    "s", "samp", "small", "span", "strike", "strong", "sub", "sup", "time", "tt",   "u", "var",
};

// Attributes whose values a reader sees.
constexpr const char* kReadAttributes[] = {"title", "alt", "placeholder"};

// The last part of the names of entities that stand for letters (&eacute;, &ouml;).
constexpr const char* kLetterEntityEndings[] = {"acute", "grave", "uml",  "circ", "tilde", "ring", "cedil", "slash",
                                                "lig",   "caron", "ogon", "macr", "breve", "dot",  "stroke"};

bool IsLetter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
         (c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x52F) || c == kUnknownLetter;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char32_t c) { return IsLetter(c) || IsDigit(c); }
// Accents written over a letter (a stress mark): part of the word, left out of it when it is checked.
bool IsMark(char32_t c) { return c >= 0x300 && c <= 0x36F; }
// Inside a word between its letters: "как-то", "don't".
bool IsJoiner(char32_t c) { return c == '-' || c == '\'' || c == 0x2019 || c == 0x2011; }
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == 0xA0; }

template <std::size_t N>
bool OneOf(std::string_view name, const char* const (&table)[N]) {
  return std::any_of(std::begin(table), std::end(table),
                     [&](const char* t) { return encoding::EqualsNoCase(name, t); });
}

// The reader's text of a stretch, each character with the stretch of the
// page it came from.
struct Reader {
  struct Char {
    char32_t c;
    std::size_t from, to;
  };
  std::vector<Char> chars;

  void Add(char32_t c, std::size_t from, std::size_t to) { chars.push_back({c, from, to}); }
  void Break(std::size_t at) {
    if (!chars.empty() && chars.back().c != ' ') chars.push_back({' ', at, at});
  }
  bool InWord() const { return !chars.empty() && IsWordChar(chars.back().c); }
};

// What an entity is to a reader, the one at page[at] ('&'); nothing when it is none.
struct Entity {
  std::size_t length;
  char32_t c;  // 0: nothing at all (&shy;)
};

Entity ReadEntity(std::string_view page, std::size_t at, std::size_t end) {
  std::size_t i = at + 1;
  std::string_view name;
  while (i < end && i - at < 12 &&
         (encoding::IsAsciiLetter(page[i]) || encoding::IsAsciiDigit(page[i]) || (i == at + 1 && page[i] == '#')))
    ++i;
  if (i >= end || page[i] != ';' || i == at + 1) return {0, 0};
  name = page.substr(at + 1, i - at - 1);
  const std::size_t length = i + 1 - at;
  if (name[0] == '#') {
    char32_t cp = 0;
    const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    for (char c : name.substr(hex ? 2 : 1)) {
      int digit;
      if (encoding::IsAsciiDigit(c)) digit = c - '0';
      else if (hex && encoding::IsAsciiLetter(c) && encoding::LowerAscii(c) <= 'f')
        digit = encoding::LowerAscii(c) - 'a' + 10;
      else return {0, 0};
      cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(digit);
      if (cp > 0x10FFFF) return {0, 0};
    }
    if (cp == 0xAD) return {length, 0};
    if (IsWordChar(cp) || IsJoiner(cp) || IsMark(cp)) return {length, cp};
    return {length, ' '};
  }
  if (name == "shy") return {length, 0};
  if (name == "apos" || name == "rsquo") return {length, '\''};
  for (const char* ending : kLetterEntityEndings) {
    const std::size_t n = std::strlen(ending);
    if (name.size() > n && name.substr(name.size() - n) == ending) return {length, kUnknownLetter};
  }
  if (name == "szlig" || name == "eth" || name == "thorn" || name == "ETH" || name == "THORN")
    return {length, kUnknownLetter};
  return {length, ' '};  // spaces, dashes, quotes and other signs
}

// Text that is not markup, page[from, to), into the reader's text.
class Scanner {
 public:
  Scanner(std::string_view page, std::size_t to) : page_(page), to_(to), end_(std::min(page.size(), to + kReadPast)) {}

  Reader Run(std::size_t from, Context at) {
    std::size_t pos = from;
    switch (at) {
      case Context::kText: break;
      case Context::kTag: pos = Find(pos, ">", 1); break;
      case Context::kComment: pos = Find(pos, "-->", 3); break;
      case Context::kRawText: pos = EndOfRawText(pos, ""); break;
    }
    while (pos < end_ && (pos < to_ || reader_.InWord())) {
      const char c = page_[pos];
      if (c == '<') pos = Markup(pos);
      else if (c == '&') pos = EntityAt(pos);
      else pos = Character(pos);
    }
    return std::move(reader_);
  }

 private:
  // Just past the first `what` from `pos`, or the end when none comes in reach.
  std::size_t Find(std::size_t pos, const char* what, std::size_t length) {
    const std::size_t at = page_.substr(0, end_).find(std::string_view(what, length), pos);
    return at == std::string_view::npos ? end_ : at + length;
  }

  // Past the end tag of <script> or <style> (of `name`, or either when not known).
  std::size_t EndOfRawText(std::size_t pos, std::string_view name) {
    for (std::size_t at = pos; (at = page_.substr(0, end_).find("</", at)) != std::string_view::npos; at += 2) {
      const bool ends = name.empty() ? encoding::StartsWithNoCase(page_, "script", at + 2) ||
                                           encoding::StartsWithNoCase(page_, "style", at + 2)
                                     : encoding::StartsWithNoCase(page_, encoding::LowerAscii(name), at + 2);
      if (ends) return Markup(at);
    }
    return end_;
  }

  std::size_t Character(std::size_t pos) {
    const encoding::Utf8Char ch = encoding::NextChar(page_, pos);
    if (ch.length == 0) {
      // Not UTF-8: not a letter of any word.
      reader_.Break(pos);
      return pos + 1;
    }
    if (IsMark(ch.cp)) return pos + ch.length;
    reader_.Add(ch.cp, pos, pos + ch.length);
    return pos + ch.length;
  }

  std::size_t EntityAt(std::size_t pos) {
    const Entity e = ReadEntity(page_, pos, end_);
    if (e.length == 0) {
      reader_.Add('&', pos, pos + 1);
      return pos + 1;
    }
    if (e.c) reader_.Add(e.c, pos, pos + e.length);
    return pos + e.length;
  }

  // A tag, comment or declaration at page[pos] ('<'); gives where the text goes on.
  std::size_t Markup(std::size_t pos) {
    if (encoding::StartsWithNoCase(page_, "<!--", pos))
      return Find(pos + 4, "-->", 3);  // read through, as a reader does
    const bool closing = pos + 1 < end_ && page_[pos + 1] == '/';
    const std::size_t name_at = pos + (closing ? 2 : 1);
    if (name_at >= end_) return end_;
    if (page_[pos + 1] == '!' || page_[pos + 1] == '?') {
      reader_.Break(pos);
      return Find(pos, ">", 1);
    }
    if (!encoding::IsAsciiLetter(page_[name_at])) {
      reader_.Add('<', pos, pos + 1);
      return pos + 1;
    }
    std::size_t i = name_at;
    while (i < end_ && (encoding::IsAsciiLetter(page_[i]) || encoding::IsAsciiDigit(page_[i]) || page_[i] == '-' ||
                        page_[i] == ':'))
      ++i;
    const std::string_view name = page_.substr(name_at, i - name_at);
    const bool inline_tag = OneOf(name, kInlineTags);
    if (!inline_tag) reader_.Break(pos);
    i = Attributes(i, !closing);
    if (i >= end_) return end_;  // the tag goes on out of reach
    const bool self_closing = page_[i - 1] == '/';
    ++i;  // '>'
    if (!inline_tag) reader_.Break(i);
    if (!closing && !self_closing && (encoding::EqualsNoCase(name, "script") || encoding::EqualsNoCase(name, "style")))
      return EndOfRawText(i, name);
    return i;
  }

  // The attributes from page[i] to the tag's '>', whose position it gives
  // (or the end); the values a reader sees go into the text.
  std::size_t Attributes(std::size_t i, bool read_values) {
    for (;;) {
      while (i < end_ && (IsSpace(static_cast<unsigned char>(page_[i])) || page_[i] == '/')) {
        if (page_[i] == '/' && i + 1 < end_ && page_[i + 1] == '>') return i + 1;
        ++i;
      }
      if (i >= end_ || page_[i] == '>') return i;
      const std::size_t name_at = i;
      while (i < end_ && !IsSpace(static_cast<unsigned char>(page_[i])) && page_[i] != '=' && page_[i] != '>' &&
             page_[i] != '/')
        ++i;
      const std::string_view name = page_.substr(name_at, i - name_at);
      while (i < end_ && IsSpace(static_cast<unsigned char>(page_[i]))) ++i;
      if (i >= end_ || page_[i] != '=') continue;
      ++i;
      while (i < end_ && IsSpace(static_cast<unsigned char>(page_[i]))) ++i;
      if (i >= end_) return end_;
      std::size_t value_from = i, value_to;
      if (page_[i] == '"' || page_[i] == '\'') {
        const std::size_t close = page_.substr(0, end_).find(page_[i], i + 1);
        if (close == std::string_view::npos) return end_;
        value_from = i + 1;
        value_to = close;
        i = close + 1;
      } else {
        while (i < end_ && !IsSpace(static_cast<unsigned char>(page_[i])) && page_[i] != '>') ++i;
        value_to = i;
      }
      if (read_values && OneOf(name, kReadAttributes)) Value(value_from, value_to);
    }
  }

  // An attribute's value, as a stretch of text of its own.
  void Value(std::size_t from, std::size_t to) {
    reader_.Break(from);
    for (std::size_t pos = from; pos < to;) pos = page_[pos] == '&' ? EntityAt(pos) : Character(pos);
    reader_.Break(to);
  }

  std::string_view page_;
  std::size_t to_, end_;
  Reader reader_;
};

// Whether a word-like run is part of an address: "http://", "www.", an
// e-mail address or a name with a dot inside ("index.html").
bool IsAddress(const std::vector<Reader::Char>& chars, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    const char32_t c = chars[i].c;
    if (c == '@') return true;
    if (c == ':' && i + 2 < to && chars[i + 1].c == '/' && chars[i + 2].c == '/') return true;
    if (c == '.' && i > from && i + 1 < to && IsWordChar(chars[i - 1].c) && IsWordChar(chars[i + 1].c)) return true;
  }
  return false;
}

void AppendUtf8(std::string& out, char32_t c) {
  char bytes[4];
  out.append(bytes, encoding::PutUtf8(c, bytes));
}

// The word made of chars[from, to), or nothing (digits, letters not read).
bool MakeWord(const std::vector<Reader::Char>& chars, std::size_t from, std::size_t to, Word& word) {
  word.text.clear();
  word.pieces.clear();
  std::size_t letters = 0;
  for (std::size_t i = from; i < to; ++i) {
    const Reader::Char& ch = chars[i];
    if (IsDigit(ch.c) || ch.c == kUnknownLetter) return false;
    if (IsLetter(ch.c)) ++letters;
    // The checker knows one apostrophe and one hyphen.
    const char32_t c = ch.c == 0x2019 ? '\'' : ch.c == 0x2011 ? '-' : ch.c;
    AppendUtf8(word.text, c);
    if (!word.pieces.empty() && word.pieces.back().second == ch.from) word.pieces.back().second = ch.to;
    else word.pieces.emplace_back(ch.from, ch.to);
  }
  // A letter alone is an initial, a variable or a list's mark more often than a word.
  return letters > 1 && word.text.size() <= kLongestWord;
}

// The words of the reader's text; the first is left out when `cut` (it began before the stretch).
std::vector<Word> Split(const std::vector<Reader::Char>& chars, bool cut) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < chars.size()) {
    // A run without spaces, checked as a whole for an address first.
    if (IsSpace(chars[i].c)) {
      ++i;
      continue;
    }
    std::size_t run_end = i;
    while (run_end < chars.size() && !IsSpace(chars[run_end].c)) ++run_end;
    const bool address = IsAddress(chars, i, run_end);
    while (i < run_end) {
      if (!IsWordChar(chars[i].c)) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < run_end && (IsWordChar(chars[end].c) || (IsJoiner(chars[end].c) && end + 1 < run_end &&
                                                            IsWordChar(chars[end + 1].c) && end > i)))
        ++end;
      Word word;
      const bool first = i == 0;
      if (!address && !(first && cut) && MakeWord(chars, i, end, word)) words.push_back(std::move(word));
      i = end;
    }
  }
  return words;
}

// Whether a word goes on across `pos` from before it.
bool WordGoesBack(std::string_view page, std::size_t pos) {
  if (pos == 0 || pos > page.size()) return false;
  std::size_t start = pos - 1;
  while (start > 0 && pos - start < 4 && encoding::IsContinuation(page[start])) --start;
  const encoding::Utf8Char ch = encoding::NextChar(page, start);
  return ch.length == pos - start && (IsWordChar(ch.cp) || IsJoiner(ch.cp) || IsMark(ch.cp));
}

}  // namespace

std::vector<Word> ReaderWords(std::string_view page, std::size_t from, std::size_t to, Context at) {
  from = std::min(from, page.size());
  to = std::min(std::max(from, to), page.size());
  const Reader reader = Scanner(page, to).Run(from, at);
  const bool cut =
      at == Context::kText && WordGoesBack(page, from) && !reader.chars.empty() && reader.chars.front().from == from;
  return Split(reader.chars, cut);
}

}  // namespace spelling
