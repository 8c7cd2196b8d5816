#pragma once
// The raw control behind an Editor, for platform's own setup code
// (editor_setup.cpp) and for tests that look at what the control shows.
// Code outside platform/ works through Editor and never includes this.
#include <functional>
#include <utility>

#include "platform/editor.h"

class EditorControl {
 public:
  static wxStyledTextCtrl* Of(const Editor& editor) { return editor.Control(); }
  // How the change bar marks lines that changed while notifications were held
  // back (Editor::ReplaceEach).
  static void SetChangedLinesMarker(Editor& editor, std::function<void(int first, int last)> mark) {
    editor.mark_changed_lines_ = std::move(mark);
  }
};
