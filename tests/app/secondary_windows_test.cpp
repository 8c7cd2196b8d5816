// The windows the main window keeps (the about box, the link, table and code
// dialogs): made on first request, kept, modal.
#include <cstdlib>
#include <map>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/about_box.h"
#include "code/code_dialog.h"
#include "markup/link_dialog.h"
#include "platform/editor.h"
#include "table/table_dialog.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/gui_wait.h"

namespace {

// Whether `dialog` stands centred over `owner`, within a few pixels of the
// window manager's frame; the toolkit learns where a window really is a moment
// after it is mapped, so this waits a little for it.
bool ComesCentredOver(const wxWindow& dialog, const wxWindow& owner) {
  return WaitFor(
      [&] {
        const wxPoint centre = dialog.GetScreenRect().GetPosition() + dialog.GetSize() / 2;
        const wxPoint middle = owner.GetScreenRect().GetPosition() + owner.GetSize() / 2;
        return std::abs(centre.x - middle.x) <= 30 && std::abs(centre.y - middle.y) <= 30;
      },
      2000);
}

bool HasButton(wxWindow* w) {
  for (wxWindow* child : w->GetChildren())
    if (dynamic_cast<wxAnyButton*>(child) || HasButton(child)) return true;
  return false;
}

TEST_F(MainWindowTest, AboutBoxLooksAsDescribed) {
  TForm2 box(form.get());
  EXPECT_EQ(box.GetTitle().utf8_string(), "О программе");
  EXPECT_EQ(box.GetClientSize(), wxSize(330, 45));
  EXPECT_FALSE(box.HasFlag(wxRESIZE_BORDER));
  EXPECT_FALSE(box.HasFlag(wxMAXIMIZE_BOX));
  EXPECT_FALSE(box.HasFlag(wxMINIMIZE_BOX));
  EXPECT_TRUE(box.HasFlag(wxCLOSE_BOX));
  EXPECT_FALSE(HasButton(&box));
  struct Row {
    wxStaticText* label;
    wxPoint at;
    const char* text;
  };
  for (const Row& r : {Row{box.Label1, {16, 8}, "html editor v 1.0"}, Row{box.Label2, {16, 24}, "автор:"},
                       Row{box.Label3, {64, 24}, "zelto developers"}, Row{box.Label4, {184, 24}, "zelto.invalid"}}) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(r.label->GetLabel().utf8_string(), r.text);
    EXPECT_EQ(r.label->GetPosition(), r.at);
    EXPECT_GE(r.label->GetSize().x, r.label->GetTextExtent(r.label->GetLabel()).x) << "text cut";
    EXPECT_LE(r.label->GetRect().GetRight(), 329);
  }
  EXPECT_EQ(box.Label1->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(box.Label2->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
  const wxFont link = box.Label4->GetFont();
  EXPECT_EQ(link.GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_TRUE(link.GetUnderlined());
  EXPECT_EQ(box.Label4->GetForegroundColour(), *wxBLUE);
}

// The windows the main window makes the first time a command asks for one
// and keeps from then on, each with the commands that show it.
struct KeptWindow {
  const char* name;
  const char* command;
  wxDialog* (*window)(const TForm1&);
};

void PrintTo(const KeptWindow& w, std::ostream* os) { *os << w.name; }

wxDialog* AboutBox(const TForm1& form) { return form.Form2; }
wxDialog* TableDialog(const TForm1& form) { return form.fTable; }
wxDialog* CodeDialog(const TForm1& form) { return form.fCode; }
wxDialog* LinkDialog(const TForm1& form) { return form.fLink; }

const KeptWindow kKeptWindows[] = {
    {"about_menu", "MenuItem23", AboutBox},  {"table_button", "Button2", TableDialog},
    {"code_button", "Button7", CodeDialog},  {"code_menu", "MenuItem45", CodeDialog},
    {"link_menu", "MenuItem39", LinkDialog},
};

class KeptWindowTest : public MainWindowTest {
 protected:
  // Runs the command and returns the window it showed, having checked that the
  // window came up modal, owned by the main window, with its icon and centred
  // over it.
  wxDialog* ShowBy(const KeptWindow& w) {
    wxDialog* shown = nullptr;
    WhileModal([&] { return w.window(*form); },
               [&](wxDialog& d) {
                 shown = &d;
                 EXPECT_EQ(d.GetParent(), form.get());
                 EXPECT_FALSE(d.GetIcons().IsEmpty());
                 EXPECT_TRUE(ComesCentredOver(d, *form));
               },
               [&] { RunCommand(w.command); });
    EXPECT_NE(shown, nullptr) << "the window never came up";
    return shown;
  }
};

class KeptWindows : public KeptWindowTest, public testing::WithParamInterface<KeptWindow> {};

TEST_P(KeptWindows, AreMadeOnceAndShownCentredEveryTime) {
  const KeptWindow& w = GetParam();
  EXPECT_EQ(w.window(*form), nullptr);
  wxDialog* first = ShowBy(w);
  EXPECT_EQ(w.window(*form), first);
  SCOPED_TRACE("asked again");
  EXPECT_EQ(ShowBy(w), first);
  EXPECT_EQ(w.window(*form), first);
}

// Once the window is closed the work goes on in the editor, wherever the
// focus was: a bottom-bar button that kept it would open the window again on
// the next Enter.
TEST_P(KeptWindows, GiveTheFocusBackToTheEditorWhenClosed) {
  const KeptWindow& w = GetParam();
  form->Button2->SetFocus();
  ASSERT_TRUE(WaitFor([&] { return form->Button2->HasFocus(); }));
  bool up = false;
  // Closed once it is up and has the focus, as a person closes it.
  WhileModal([&] { return w.window(*form); },
             [&](wxDialog& d) { up = WaitFor([&] { return static_cast<wxTopLevelWindow&>(d).IsActive(); }); },
             [&] { RunCommand(w.command); });
  ASSERT_TRUE(up);
  EXPECT_TRUE(WaitFor([&] { return editor().HasFocus(); }))
      << "focus: " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName().utf8_string() : "none");
}

INSTANTIATE_TEST_SUITE_P(Commands, KeptWindows, testing::ValuesIn(kKeptWindows), CaseName());

// Commands that show one window show the same one (the code dialog's button and menu item).
TEST_F(KeptWindowTest, CommandsForOneWindowShareIt) {
  std::map<wxDialog* (*)(const TForm1&), wxDialog*> made;
  for (const KeptWindow& w : kKeptWindows) {
    SCOPED_TRACE(w.name);
    wxDialog* shown = ShowBy(w);
    EXPECT_EQ(made.emplace(w.window, shown).first->second, shown);
  }
}

}  // namespace
