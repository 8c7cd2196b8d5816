/*
 * Shows a frame filled by one text control and wraps that control in an Editor, through which
 * tests load text and place the caret.
 */
#include "tests/support/editor_frame.h"

#include <wx/sizer.h>
#include <wx/stc/stc.h>

#include "platform/editor_setup.h"
#include "tests/support/gui_wait.h"

EditorFrame::EditorFrame() : wxFrame(nullptr, wxID_ANY, "editor test", wxPoint(10, 10), wxSize(600, 400)) {
  control_ = new wxStyledTextCtrl(this, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(control_, 1, wxEXPAND);
  SetSizer(sizer);
  editor_ = std::make_unique<Editor>(control_);
  SetupHtmlEditor(*editor_);
  Show();
  WaitUntilMapped(this);
}

// The Editor, a member, goes before the wxFrame base deletes its child windows, the control among
// them.
EditorFrame::~EditorFrame() = default;

void EditorFrame::Start(std::string_view joined_lines, std::size_t caret) {
  editor_->Load(joined_lines, true);
  editor_->SetSelStart(caret);
}
