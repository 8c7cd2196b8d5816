#pragma once
// How zelto's editors look and which keys they take.
#include <string_view>

class Editor;

// The main editor: HTML colouring, monospace 13 px not antialiased, tab width 2, both
// brackets of a pair highlighted, and the gutter (bookmarks, line numbers,
// change bar, separator, folding).
void SetupHtmlEditor(Editor& editor);

// The keys of the key table (platform/editor_keys.h) that go into the
// control's key map: delete the line, undo, redo; the main window's keys are
// left to the window.
void SetupEditorKeys(Editor& editor);

// The code dialog's editor: its own monospace font ("Courier New", 13 px, not
// antialiased), the gutter with line numbers and change bar, both brackets of
// a pair highlighted, and the shared keys. No colouring until a highlighter
// is attached.
void SetupCodeEditor(Editor& editor);

// The table dialog's memo, a plain text box for markup: a fixed-width font, no
// margins, no colouring, lines wrapped at words as far as that stays fluent
// (Editor::ShowAsMemo). The key table's focus keys move the focus on and
// back, as in the dialog's other boxes.
void SetupMemo(Editor& editor);

// The colouring of the code dialog's editor, which also tells which keywords
// its conversion bolds.
enum class CodeHighlighter { kNone, kPascal, kCpp };

// Attaches the Pascal or C++ colouring (kNone: plain text); `keywords`, words
// separated by spaces, are shown as keywords.
void SetCodeHighlighter(Editor& editor, CodeHighlighter highlighter, std::string_view keywords);
CodeHighlighter CodeHighlighterOf(const Editor& editor);
