#pragma once
// A plain frame holding one real editor control, shown on screen, for tests
// of code that works on an Editor.
#include <gtest/gtest.h>
#include <memory>
#include <string_view>
#include <wx/frame.h>

#include "platform/editor.h"
#include "tests/support/gui_wait.h"

class wxStyledTextCtrl;

class EditorFrame : public wxFrame {
 public:
  EditorFrame();
  ~EditorFrame() override;
  Editor& editor() { return *editor_; }
  wxStyledTextCtrl* control() { return control_; }
  // Sets the text ("a\nb" is two lines) and puts the caret at a 1-based offset.
  void Start(std::string_view joined_lines, std::size_t caret = 1);

 private:
  wxStyledTextCtrl* control_;
  std::unique_ptr<Editor> editor_;
};

// A test fixture that shows a fresh EditorFrame for each test and closes it after.
template <class Base = testing::Test>
class WithEditorFrame : public Base {
 protected:
  void SetUp() override { frame_ = new EditorFrame; }
  void TearDown() override {
    frame_->Destroy();
    PumpEvents(10);
  }
  Editor& ed() { return frame_->editor(); }
  EditorFrame* frame_ = nullptr;
};
