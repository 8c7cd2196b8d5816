#include "tests/code/reference_steps.h"

#include <cctype>
#include <vector>

#include "code/keywords.h"
#include "encoding/ascii.h"
#include "markup/escape.h"

namespace reference {

namespace {

// Pieces that make texts full of near-keywords: entries, their parts and
// longer forms, every kind of delimiter, and the bytes that are not ones.
const std::vector<std::string> kPieces = {"end",
                                          "End",
                                          "begin",
                                          "if",
                                          "IF",
                                          "in",
                                          "Final",
                                          "ly",
                                          "Finalization",
                                          "const",
                                          "_cast",
                                          "const_cast",
                                          "int",
                                          "__int64",
                                          "do",
                                          "Do",
                                          "of",
                                          "or",
                                          "x",
                                          "_",
                                          "2",
                                          "ing",
                                          "a",
                                          " ",
                                          " ",
                                          " ",
                                          "  ",
                                          "\n",
                                          "\n",
                                          "\r",
                                          std::string(1, '\0'),
                                          "\t",
                                          "!",
                                          "(",
                                          ")",
                                          ",",
                                          ".",
                                          ":",
                                          ";",
                                          "=",
                                          "?",
                                          "[",
                                          "]",
                                          "<",
                                          ">",
                                          "&",
                                          "\"",
                                          "'",
                                          "{",
                                          "}",
                                          "/",
                                          "+",
                                          "-",
                                          "#",
                                          "\xd0\xb1",
                                          "\xff",
                                          "&lt;",
                                          "&amp;",
                                          "<b>",
                                          "</b>",
                                          "<br/>",
                                          "&nbsp;"};

// Flips the case of some letters, so that matching has to ignore it.
std::string RandomCase(std::string s, std::mt19937& rng) {
  for (char& c : s)
    if (std::isalpha(static_cast<unsigned char>(c)) && rng() % 3 == 0)
      c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c));
  return s;
}

using encoding::LowerAscii;

// Every occurrence of `search` replaced, left to right, without looking again
// at what was put in.
std::string ReplaceAll(std::string text, std::string_view search, std::string_view replacement) {
  std::size_t from = 0;
  while ((from = text.find(search, from)) != std::string::npos) {
    text.replace(from, search.size(), replacement);
    from += replacement.size();
  }
  return text;
}

// The text as the editor keeps it: lines, each read back followed by LF.
// (The steps never make a CR; lines end at LF here.)
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) lf = text.size();
    lines.emplace_back(text.substr(start, lf - start));
    start = lf + 1;
  }
  return lines;
}

// Byte p (from 1) of the text; a NUL before the first byte and past the last.
char At(const std::string& t, std::size_t p) { return p >= 1 && p <= t.size() ? t[p - 1] : '\0'; }

// First position >= s (from 1) where k occurs, A to Z compared lowered; 0 if none.
std::size_t FindFrom(const std::string& t, std::string_view k, std::size_t s) {
  for (std::size_t m = s; m + k.size() <= t.size() + 1; ++m) {
    std::size_t i = 0;
    while (i < k.size() && LowerAscii(t[m - 1 + i]) == LowerAscii(k[i])) ++i;
    if (i == k.size()) return m;
  }
  return 0;
}

}  // namespace

std::string CodeText(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      out += '\n';
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      out += bytes[i];
    }
  }
  if (!out.empty() && out.back() != '\n') out += '\n';
  return out;
}

std::string EscapeCode(std::string_view text) {
  std::string t(text);
  for (const markup::EscapePair& p : markup::EscapePairs) t = ReplaceAll(t, p.search, p.replacement);
  return t;
}

std::string BoldKeywords(std::string_view text, code::KeywordList keywords) {
  std::string t(text);  // the editor's whole text, read afresh as it changes
  for (std::string_view k : keywords) {
    std::size_t s = 1;
    while (true) {
      const std::size_t m = FindFrom(t, k, s);
      if (m == 0) break;
      if (code::IsKeywordDelimiter(At(t, m - 1)) && code::IsKeywordDelimiter(At(t, m + k.size()))) {
        // Select [m, m+k), replace it with the word in tags; the caret ends
        // behind the insertion, and the search goes on one byte further.
        const std::string w = t.substr(m - 1, k.size());
        t.replace(m - 1, k.size(), "<b>" + w + "</b>");
        const std::size_t caret = m + k.size() + 7;
        s = caret + 1;
      } else {
        s = m + k.size();
      }
      if (s - 1 > t.size()) break;
    }
  }
  return t;
}

std::string MarkLineBreaks(std::string_view text) { return ReplaceAll(std::string(text), "\n", "<br/>\n"); }

std::string IndentLeadingSpaces(std::string_view text) {
  std::vector<std::string> lines = Lines(text);
  for (std::string& line : lines) {
    if (line.empty() || line[0] != ' ') continue;
    std::string prefix;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == ' ') {
        prefix += "&nbsp;&nbsp;";
        continue;
      }
      line = prefix + line;
      break;
    }
  }
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += lines[i];
    // A text without its final LF (never the editor's) keeps it missing.
    if (i + 1 < lines.size() || (!text.empty() && text.back() == '\n')) out += '\n';
  }
  return out;
}

std::string ConvertCode(std::string_view text, code::Language language) {
  std::string t = EscapeCode(text);
  t = BoldKeywords(t, code::KeywordsOf(language));
  t = MarkLineBreaks(t);
  return IndentLeadingSpaces(t);
}

std::string RandomText(std::mt19937& rng, std::size_t pieces) {
  std::string text;
  for (std::size_t i = 0; i < pieces; ++i) {
    if (rng() % 4 == 0) {
      // A real entry of either list, now and then.
      const bool pascal = rng() % 2;
      const std::size_t n = pascal ? code::PascalKeywords.size() : code::CppKeywords.size();
      text += RandomCase(std::string(pascal ? code::PascalKeywords[rng() % n] : code::CppKeywords[rng() % n]), rng);
    } else {
      text += RandomCase(kPieces[rng() % kPieces.size()], rng);
    }
  }
  return text;
}

}  // namespace reference
