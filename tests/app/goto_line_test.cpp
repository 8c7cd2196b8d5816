// The go-to-line prompt through the real main window: it refuses what is no
// line in place, and goes to a line given with spaces around it.
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/goto_line_dialog.h"
#include "platform/editor.h"
#include "tests/app/main_window_fixture.h"

namespace {

// A click, as the control sends it.
void Send(wxWindow* control, wxEventType type) {
  wxCommandEvent e(type, control->GetId());
  e.SetEventObject(control);
  control->ProcessWindowEvent(e);
}

TEST_F(MainWindowTest, GoToLineRefusesWhatIsNoLineInPlace) {
  editor().SetText("1\n2\n3\n4\n");
  editor().SetSelStart(1);
  const auto dialog = [&]() -> wxDialog* { return form->fGoToLine; };
  WhileModal(
      dialog,
      [&](wxDialog& d) {
        auto& go = static_cast<TfGoToLine&>(d);
        EXPECT_EQ(go.GetTitle().utf8_string(), "Перейти к строке");
        EXPECT_EQ(go.Label1->GetLabel().utf8_string(), "Номер строки (1–4):");
        for (const char* bad : {"abc", "0", "5", ""}) {
          go.Edit1->SetValue(bad);
          Send(go.Button1, wxEVT_BUTTON);
          EXPECT_TRUE(go.IsModal()) << bad;
          EXPECT_NE(go.Message->GetLabel().utf8_string(), " ") << bad;
        }
        go.Edit1->SetValue(" 3 ");
        Send(go.Button1, wxEVT_BUTTON);
        EXPECT_FALSE(go.IsModal());
      },
      [&] { RunCommand("GoToLineItem"); });
  EXPECT_EQ(editor().CaretY(), 3u);
  EXPECT_EQ(editor().SelStart(), 5u);
}

}  // namespace
