#pragma once
// The markup commands on an editor: wrapping in a tag pair, escaping, fixed inserts.
#include <string_view>

class Editor;

namespace markup {

// Replaces the selection with the pair around the selected text, caret right
// after the closing tag; with nothing selected, drops the pair at the caret
// and leaves the caret between the tags. A column gets a pair on each line's
// piece of it, nothing outside it. One undo step.
void WrapSelection(Editor& editor, std::string_view pair);

// Encloses the whole caret line in the pair, indentation and trailing spaces
// included. Caret and selection stay on their text. One undo step.
void WrapLine(Editor& editor, std::string_view pair);

// Replaces the selection with its escaped text (see EscapeText); of a
// column, each line's piece and nothing outside it. One undo step.
void EscapeSelection(Editor& editor);

inline constexpr std::string_view kLineBreak = "<br/>";
inline constexpr std::string_view kNbsp = "&nbsp;";

}  // namespace markup
