#pragma once
// Long lines (a minified page is one line): the control lays out a whole
// line, measuring each of its characters, to draw or place the caret on any
// part of it, which takes a good part of a second for a line of a megabyte.
// What is here keeps that to once a key. For platform's setup code only.
class wxStyledTextCtrl;
class wxStyledTextEvent;

namespace editorlonglines {

// Lines at least this long are laid out too slowly to do it twice a key.
constexpr int kLongLine = 16 * 1024;

// Given every change of the text: colours a few bytes typed into a long line
// at once. The control lays the line out as soon as a key is in, before it
// colours it for drawing; the new colours then would make it lay the line
// out again.
void ColourTyped(wxStyledTextCtrl* c, const wxStyledTextEvent& e);

}  // namespace editorlonglines
