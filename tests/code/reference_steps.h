#pragma once
// The conversion steps written the slow, literal way: the editor's whole text
// searched again and again, one entry after another, positions counted from 1.
// The real steps are checked against these on random and real inputs.
#include <random>
#include <string>
#include <string_view>

#include "code/keywords.h"

namespace reference {

// Lines end at CR LF, LF or a lone CR; each is read back followed by LF.
std::string CodeText(std::string_view bytes);
std::string EscapeCode(std::string_view text);
std::string BoldKeywords(std::string_view text, code::KeywordList keywords);
std::string MarkLineBreaks(std::string_view text);
std::string IndentLeadingSpaces(std::string_view text);
std::string ConvertCode(std::string_view text, code::Language language);

// `pieces` random pieces full of near-keywords: entries of both lists, their
// parts and longer forms in either case, every delimiter, CR and LF, the bytes
// that are not delimiters, and markup.
std::string RandomText(std::mt19937& rng, std::size_t pieces);

}  // namespace reference
