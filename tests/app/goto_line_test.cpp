// The go-to-line prompt through the real main window: it refuses what is no
// line in place, and goes to a line given with spaces around it; the window
// manager offers to move and close it, and neither to resize nor to maximise it.
#include <algorithm>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/goto_line_dialog.h"
#include "platform/editor.h"
#include "tests/app/main_window_fixture.h"
#include "tests/app/window_properties.h"
#include "tests/support/gui_wait.h"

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

// openbox offers to minimise every dialog whatever it asks (minimising the
// whole program with it), and draws a maximise box that does nothing where
// maximising is not offered: what the prompt asks for is what counts here.
TEST_F(MainWindowTest, GoToLineOffersMovingAndClosingOnly) {
  WhileModal(
      [&]() -> wxDialog* { return form->fGoToLine; },
      [&](wxDialog& d) {
        // The window manager says what it offers once it has taken the window on.
        ASSERT_TRUE(WaitFor([&] { return !WindowProperty(&d, "_NET_WM_ALLOWED_ACTIONS").empty(); }));
        const std::vector<std::string> offered = WindowAtoms(&d, "_NET_WM_ALLOWED_ACTIONS");
        const auto offers = [&](const char* action) {
          return std::find(offered.begin(), offered.end(), action) != offered.end();
        };
        EXPECT_TRUE(offers("_NET_WM_ACTION_MOVE"));
        EXPECT_TRUE(offers("_NET_WM_ACTION_CLOSE"));
        for (const char* no : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
          EXPECT_FALSE(offers(no)) << no;
        // The Motif hints (flags, functions, decorations, ...), which most
        // window managers follow: functions given, and they are move (4) and
        // close (32) alone: not all (1), resize, minimise or maximise.
        const std::vector<unsigned long> motif = WindowProperty(&d, "_MOTIF_WM_HINTS");
        ASSERT_GE(motif.size(), 2u);
        EXPECT_TRUE(motif[0] & 1) << "no functions asked for";
        EXPECT_EQ(motif[1], 4u | 32u);
      },
      [&] { RunCommand("GoToLineItem"); });
}

}  // namespace
