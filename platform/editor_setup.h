#pragma once
// How zelto's editors look and which keys they take.

class Editor;

// The main editor: HTML colouring, monospace 13 px, tab width 2, both
// brackets of a pair highlighted, and the gutter (bookmarks, line numbers,
// change bar, separator, folding).
void SetupHtmlEditor(Editor& editor);

// Keys every zelto editor shares, beyond the control's own: Ctrl+Y deletes
// the line, Ctrl+Shift+Z and Shift+Alt+Backspace redo.
void SetupEditorKeys(Editor& editor);
