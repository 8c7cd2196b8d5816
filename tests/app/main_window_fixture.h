#pragma once
// A real main window for each test, shown and maximised, and ways to reach its
// controls as a user would.
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <wx/weakref.h>

#include "app/main_form.h"
#include "platform/editor_control.h"

class wxDialog;
class wxWindow;

class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  Editor& editor() { return form->MainEditor(); }
  // The raw control, for what only it shows: its place, size and font.
  wxStyledTextCtrl* control() { return EditorControl::Of(editor()); }
  // Sends a command by id, as a menu item, a tool or a hot key does.
  void RunCommand(const char* id);
  // Clicks a control with the real pointer.
  void Click(wxWindow* control);

  wxWeakRef<TForm1> form;
};

// Runs `show` (which shows a modal dialog); once `dialog()` is up and modal,
// hands it to `look`, then closes it as its title bar's close button would.
void WhileModal(const std::function<wxDialog*()>& dialog, const std::function<void(wxDialog&)>& look,
                const std::function<void()>& show);

// A label as the user reads it ("&&nbsp;" reads "&nbsp;").
std::string Text(const wxString& label);
