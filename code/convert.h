#pragma once
// Program source to an HTML fragment: reserved characters become entities,
// keywords go in bold, every line ends with "<br/>" and each leading space is
// matched by two "&nbsp;" in front of the line.
//
// Every step takes and gives the code editor's whole text: each line followed
// by one LF, the last included (an editor without lines gives ""). Lines end
// at LF only; CodeText() turns any bytes into that form. No size limit.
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

}  // namespace code
