#pragma once
// What checking spelling needs of an editor: the stretch of text on screen,
// what the HTML colouring knows about where it starts, and marks on words
// (a wavy underline, the control's indicator 12). Offsets are 1-based, as in
// Editor. No wx header.
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class Editor;

namespace editorspelling {

// Where a stretch starts, as the colouring has it.
enum class Start { kText, kTag, kComment, kScript };

struct Stretch {
  std::size_t from, to;  // offsets, `to` past the end
  Start at;
};

// The lines on screen and `margin_lines` more above and below; when that is
// over `most_bytes`, what is on screen and 2 KiB either side, at
// most `most_bytes` (a long line is not read whole). It starts where the colouring says what comes next: a
// tag's '<' up to `look_back` bytes before it, or else its first byte as
// coloured. Nothing while the colouring has not reached its start yet.
std::optional<Stretch> ShownStretch(const Editor& editor, std::size_t margin_lines, std::size_t most_bytes,
                                    std::size_t look_back);
// The same about one offset: `around` bytes before and after it.
std::optional<Stretch> StretchAround(const Editor& editor, std::size_t offset, std::size_t around,
                                     std::size_t look_back);

// The bytes [from, to), read in place: good until the text changes. Only
// they are made one piece, so that the text's gap stays where typing is.
std::string_view Bytes(const Editor& editor, std::size_t from, std::size_t to);

// Marks [from, to) as misspelt; takes the marks off a stretch (to SIZE_MAX: to the end).
void Mark(Editor& editor, std::size_t from, std::size_t to);
void Unmark(Editor& editor, std::size_t from, std::size_t to);
// The marked stretches, in order, as [from, to).
std::vector<std::pair<std::size_t, std::size_t>> Marks(const Editor& editor);

// The offset of the character at a point of the screen, or nothing when the
// point is off the text.
std::optional<std::size_t> OffsetAtScreenPoint(const Editor& editor, int x, int y);

// Calls `changed` once the control has settled after its text or colouring
// changed, the caret moved or it was scrolled, until the function returned
// is called; `typed` tells whether a character was typed since.
[[nodiscard]] std::function<void()> OnChange(Editor& editor, std::function<void(bool typed)> changed);

}  // namespace editorspelling
