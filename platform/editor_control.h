#pragma once
// The raw control behind an Editor, for platform's own setup code
// (editor_setup.cpp) and for tests that look at what the control shows.
// Code outside platform/ works through Editor and never includes this.
#include "platform/editor.h"

class EditorControl {
 public:
  static wxStyledTextCtrl* Of(const Editor& editor) { return editor.Control(); }
};
