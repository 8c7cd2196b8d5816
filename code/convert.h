#pragma once
// Program source to an HTML fragment: reserved characters become entities,
// keywords go in bold, every line ends with "<br/>" and each leading space is
// matched by two "&nbsp;" in front of the line.
//
// Every step takes and gives the code editor's whole text: each line followed
// by one LF, the last included (an editor without lines gives ""). Lines end
// at LF only; CodeText() turns any bytes into that form. No size limit.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "code/keywords.h"

namespace code {

// The whole text of an editor holding `bytes`: lines split at CR, LF and
// CR LF, each then followed by LF.
std::string CodeText(std::string_view bytes);

// markup::EscapeText: "&", ">", "<" and the double quote become entities.
std::string EscapeCode(std::string_view text);

// Wraps in "<b>" and "</b>" every keyword of the list that has a delimiter
// (KeywordDelimiters) on both sides; the text's start and end count as
// delimiters. Matching ignores the case of A to Z only, and the word keeps its
// own letters. A list entry is expected to hold no delimiter, "<" or ">".
std::string BoldKeywords(std::string_view text, KeywordList keywords);
std::string BoldKeywords(std::string_view text, Language language);

// Puts "<br/>" before every LF.
std::string MarkLineBreaks(std::string_view text);

// Puts "&nbsp;&nbsp;" in front of a line for each space it begins with; the
// spaces stay. Only the space counts (a tab ends the run), and a line of
// spaces only is left as it is.
std::string IndentLeadingSpaces(std::string_view text);

// The four steps in order: EscapeCode, BoldKeywords, MarkLineBreaks,
// IndentLeadingSpaces. kNone bolds nothing.
std::string ConvertCode(std::string_view text, Language language);

// ConvertCode(CodeText(bytes), language) made as the bytes come in pieces,
// cut anywhere, in memory that does not grow with them: a line's leading
// spaces are kept as a count, and of a run of letters no more than the longest
// keyword waits for its end. The result goes to `write` in pieces.
class CodeStream {
 public:
  using Write = std::function<void(std::string_view)>;
  CodeStream(Language language, Write write);
  void Feed(std::string_view bytes);
  // After the last piece: ends a last line that has no line end.
  void Finish();

 private:
  static constexpr std::size_t kPiece = 1 << 16;
  void PutIndent();
  void BoldHeld(bool line_ends);
  void EndLine();
  void Drain(std::size_t keep_below);

  Language language_;
  Write write_;
  std::string out_;           // written once it holds a piece
  std::string held_;          // the escaped text of the line not yet bolded
  std::uint64_t spaces_ = 0;  // the line's leading spaces so far
  bool leading_ = true;       // no byte but spaces on the line yet
  bool line_open_ = false;    // bytes since the last line end
  bool skip_lf_ = false;      // the last byte was a CR
  bool long_run_ = false;     // held_ starts inside a run too long to be a keyword
};

}  // namespace code
