// The main window as it looks: caption, toolbar, menus, panels, toggles.
#include <algorithm>
#include <climits>
#include <memory>
#include <vector>
#include <wx/accel.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/tglbtn.h>
#include <wx/toolbar.h>

#include "code/code_dialog.h"
#include "platform/editor_control.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/gui_wait.h"

namespace {

TEST_F(MainWindowTest, StartsMaximisedWithOneEmptyLineFocused) {
  EXPECT_EQ(form->GetTitle(), "zelto - html editor");
  EXPECT_TRUE(form->IsMaximized());
  EXPECT_TRUE(form->Panel1->IsShown());
  EXPECT_TRUE(form->Panel2->IsShown());
  EXPECT_TRUE(form->ToggleBox1->GetValue());
  EXPECT_TRUE(form->ToggleBox2->GetValue());
  // Focus arrives through the event loop, so it is waited for; the state above is already settled
  // by SetUp.
  EXPECT_TRUE(WaitFor([&] { return editor().HasFocus(); }));
  EXPECT_EQ(editor().LineCount(), 1u);
  // Text() reads the empty document as one line with its line break, where Content() reads it as
  // an empty string.
  EXPECT_EQ(editor().Text(), "\n");
}

// GetBottom() is the last pixel row inside a rectangle, so the next part must start one below it.
// An editor at y 0 and 600 high has its bottom at 599, and Panel1 then starts at 600: a gap and an
// overlap both fail.
TEST_F(MainWindowTest, PartsStackFromTopToBottom) {
  // Toolbar on top, then the editor, the line tags, the selection tags and the bar.
  const wxRect editor_rect = control()->GetRect();
  EXPECT_GE(editor_rect.y, 0);
  EXPECT_EQ(form->Panel1->GetRect().y, editor_rect.GetBottom() + 1);
  EXPECT_EQ(form->Panel2->GetRect().y, form->Panel1->GetRect().GetBottom() + 1);
  EXPECT_EQ(form->Panel3->GetRect().y, form->Panel2->GetRect().GetBottom() + 1);
  // The last panel must end exactly where the client area does, so that no strip is left under it.
  EXPECT_EQ(form->Panel3->GetRect().GetBottom() + 1, form->GetClientSize().y);
  // The casts give the list one element type; a braced list of different pointer types would not
  // compile.
  for (wxWindow* w : {static_cast<wxWindow*>(control()), static_cast<wxWindow*>(form->Panel1),
                      static_cast<wxWindow*>(form->Panel2), static_cast<wxWindow*>(form->Panel3)})
    EXPECT_EQ(w->GetSize().x, form->GetClientSize().x);
  // Lower bounds only, since a theme with taller buttons may make the panels higher.
  EXPECT_GE(form->Panel1->GetSize().y, 50);
  EXPECT_GE(form->Panel2->GetSize().y, 50);
  EXPECT_GE(form->Panel3->GetSize().y, 25);
}

// One expected tool. The command is a name that TForm1::CommandId turns into the id, and the hint
// is compared after Text() has taken out the mnemonics.
struct ToolRow {
  const char* command;  // nullptr for a separator
  const char* hint;
};

TEST_F(MainWindowTest, ToolbarHasRedoBeforeUndo) {
  const ToolRow tools[] = {
      {"MenuItem8", "новый"},
      {"MenuItem11", "открыть файл"},
      {"MenuItem9", "Сохранить"},
      {"MenuItem10", "Сохранить как"},
      {"MenuItem13", "Выход"},
      {nullptr, ""},
      {"MenuItem2", "Копировать"},
      {"MenuItem3", "Вырезать"},
      {"MenuItem1", "Вставить"},
      {"MenuItem22", "Выделить всё"},
      {nullptr, ""},
      {"MenuItem19", "Вернуть"},
      {"MenuItem18", "Отменить"},
  };
  // Separators count as tools, so eleven commands and two separators make thirteen. The count has
  // to match before the loop, which reads the bar and the table by the same index.
  ASSERT_EQ(form->ToolBar1->GetToolsCount(), std::size(tools));
  for (std::size_t i = 0; i < std::size(tools); ++i) {
    SCOPED_TRACE(i + 1);
    const wxToolBarToolBase* tool = form->ToolBar1->GetToolByPos(static_cast<int>(i));
    if (!tools[i].command) {
      EXPECT_TRUE(tool->IsSeparator());
      continue;
    }
    EXPECT_EQ(tool->GetId(), TForm1::CommandId(tools[i].command));
    EXPECT_EQ(Text(tool->GetShortHelp()), tools[i].hint);
    EXPECT_TRUE(tool->GetNormalBitmap().IsOk());
  }
}

// One expected menu item, a separator when the label is null; the other two members are then not
// read. It serves the main menu and the context menu.
struct MenuRow {
  const char* label;     // nullptr for a separator
  const char* shortcut;  // "" for none
  const char* command;
};

struct MenuTable {
  const char* title;
  std::vector<MenuRow> rows;
};

// Walks the menu bar and the table side by side, so order counts as much as wording. A new menu
// item needs its row at the same place here, separators included, or the size check ends the test
// before that menu's items are compared.
TEST_F(MainWindowTest, MainMenuCaptionsAndShortcuts) {
  const MenuTable menus[] = {
      {"Файл",
       {{"Новый", "Ctrl+N", "MenuItem8"},
        {"Открыть...", "Ctrl+O", "MenuItem11"},
        {"Недавние файлы", "", "RecentMenu"},
        {"Сохранить", "Ctrl+S", "MenuItem9"},
        {"Сохранить как...", "Ctrl+Shift+S", "MenuItem10"},
        {"Кодировка", "", "EncodingMenu"},
        {nullptr, "", nullptr},
        {"Просмотр в браузере", "F9", "BrowserPreview"},
        {"Просмотр рядом", "F12", "SidePreview"},
        {nullptr, "", nullptr},
        {"Выход", "Alt+X", "MenuItem13"}}},
      {"Правка",
       {{"Отменить", "Ctrl+Z", "MenuItem18"},
        {"Вернуть", "Ctrl+Shift+Z", "MenuItem19"},
        {nullptr, "", nullptr},
        {"Вырезать", "Ctrl+X", "MenuItem3"},
        {"Копировать", "Ctrl+C", "MenuItem2"},
        {"Вставить", "Ctrl+V", "MenuItem1"},
        {nullptr, "", nullptr},
        {"Выделить всё", "Ctrl+A", "MenuItem22"},
        {"Очистить", "Ctrl+Shift+O", "MenuItem14"},
        {nullptr, "", nullptr},
        {"Вставить код…", "", "MenuItem45"},
        {"Вставить ссылку…", "Ctrl+K", "MenuItem39"},
        {nullptr, "", nullptr},
        {"Закрывать теги", "", "CloseTagsItem"},
        {"Перейти к парному тегу", "Ctrl+Shift+M", "PartnerTagItem"},
        {"Выделить элемент", "Ctrl+Shift+A", "SelectElementItem"},
        {nullptr, "", nullptr},
        {"Проверять орфографию", "", "SpellCheckItem"}}},
      {"Поиск",
       {{"Найти…", "Ctrl+F", "FindItem"},
        {"Заменить…", "Ctrl+H", "ReplaceItem"},
        {nullptr, "", nullptr},
        {"Найти далее", "Ctrl+G", "FindNextItem"},
        {"Найти ранее", "Ctrl+Shift+G", "FindPreviousItem"},
        {nullptr, "", nullptr},
        {"Перейти к строке…", "Ctrl+L", "GoToLineItem"}}},
      {"Справка", {{"О программе", "", "MenuItem23"}}},
  };
  ASSERT_EQ(form->MainMenu1->GetMenuCount(), std::size(menus));
  for (std::size_t m = 0; m < std::size(menus); ++m) {
    SCOPED_TRACE(menus[m].title);
    EXPECT_EQ(Text(form->MainMenu1->GetMenuLabelText(m)), menus[m].title);
    const wxMenuItemList& items = form->MainMenu1->GetMenu(m)->GetMenuItems();
    // Fatal, because the loop below takes one row for each item and would run past the end of a
    // shorter table.
    ASSERT_EQ(items.size(), menus[m].rows.size());
    std::size_t i = 0;
    for (const wxMenuItem* item : items) {
      const MenuRow& row = menus[m].rows[i++];
      // The index has already moved on, so the trace counts from 1: the first row is reported as
      // 1.
      SCOPED_TRACE(i);
      if (!row.label) {
        EXPECT_TRUE(item->IsSeparator());
        continue;
      }
      EXPECT_EQ(Text(item->GetItemLabelText()), row.label);
      EXPECT_EQ(item->GetId(), TForm1::CommandId(row.command));
      // GetAccel() hands over a new entry, or null when the item has no shortcut; the pointer owns
      // it and frees it on each way out of the loop body.
      std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
      if (*row.shortcut == '\0') {
        EXPECT_FALSE(accel);
        continue;
      }
      ASSERT_TRUE(accel);
      // The expected text is parsed by wxWidgets itself and compared as flags and key code, so the
      // spelling of a shortcut does not matter. "Ctrl+Shift+S" becomes the Ctrl and Shift flags
      // with the key S.
      wxAcceleratorEntry expected;
      ASSERT_TRUE(expected.FromString(row.shortcut));
      EXPECT_EQ(accel->GetFlags(), expected.GetFlags());
      EXPECT_EQ(accel->GetKeyCode(), expected.GetKeyCode());
    }
  }
}

// The paste, copy, cut and link items carry the same ids as those of the Edit menu, so one command
// serves both places. MenuItem4 and MenuItem5 stand in neither the main menu's table nor the
// toolbar's.
TEST_F(MainWindowTest, ContextMenuSharesTheEditCommands) {
  const MenuRow rows[] = {
      {"вставить", "", "MenuItem1"},       {"копировать", "", "MenuItem2"}, {"вырезать", "", "MenuItem3"},
      {"перевод строки", "", "MenuItem4"}, {"пробел", "", "MenuItem5"},     {"ссылка", "", "MenuItem39"},
  };
  const wxMenuItemList& items = form->PopupMenu1->GetMenuItems();
  ASSERT_EQ(items.size(), std::size(rows));
  std::size_t i = 0;
  for (const wxMenuItem* item : items) {
    const MenuRow& row = rows[i++];
    EXPECT_EQ(Text(item->GetItemLabelText()), row.label);
    EXPECT_EQ(item->GetId(), TForm1::CommandId(row.command));
    // The temporary pointer owns whatever GetAccel() returns, so an unexpected entry is freed as
    // well as reported.
    EXPECT_FALSE(std::unique_ptr<wxAcceleratorEntry>(item->GetAccel()));
  }
}

// One expected control, with its place in the panel's own coordinates. The place and size are
// lower bounds rather than exact values; ExpectRow says how far each may grow.
struct ControlRow {
  const char* name;
  int left, top, width, height;
  const char* caption;
  const char* hint;  // "" for none
};

// Checks a panel's controls from left to right; the rows must be listed in that order, because
// each control has to start beyond the right edge of the one before. With linep1 at 8 and 60 wide
// the edge is 67, and lineb1 at 72 passes. Were the theme to make linep1 80 wide, the edge would
// be 87 and lineb1 would have to start at 88 or later.
void ExpectRow(wxWindow* panel, const std::vector<ControlRow>& rows) {
  // Lies left of every valid position, so the first control may start at 0.
  int last_right = -1;
  for (const ControlRow& row : rows) {
    SCOPED_TRACE(row.name);
    wxWindow* w = panel->FindWindow(row.name);
    // A fatal failure leaves only this function: the calling test still goes on to its own label
    // checks.
    ASSERT_TRUE(w);
    // FindWindow also searches deeper levels, so the parent is checked separately.
    EXPECT_EQ(w->GetParent(), panel);
    EXPECT_EQ(Text(w->GetLabel()), row.caption);
    EXPECT_EQ(Text(w->GetToolTipText()), row.hint);
    const wxRect r = w->GetRect();
    // The form's place and size, or more where the theme needs room; the
    // controls keep their order and none covers the next one.
    EXPECT_GE(r.y, row.top);
    // The top may slip by two pixels at most: a row given at 20 may stand at 20, 21 or 22.
    EXPECT_LE(r.y, row.top + 2);
    EXPECT_GE(r.x, row.left);
    EXPECT_GT(r.x, last_right);
    EXPECT_GE(r.width, row.width);
    EXPECT_GE(r.height, row.height);
    // A control can meet the width in its row and still be too narrow for its caption in the
    // current theme, hence this second bound.
    EXPECT_GE(r.width, w->GetBestSize().x) << "caption cut";
    // The bottom is the last row inside the control, so it is held against the panel's last row,
    // its height less one.
    EXPECT_LE(r.GetBottom(), panel->GetSize().y - 1) << "sticks out of the panel";
    last_right = r.GetRight();
  }
}

TEST_F(MainWindowTest, LineTagPanel) {
  ExpectRow(form->Panel1, {
                              {"linep1", 8, 20, 60, 25, "<p>", "абзац"},
                              {"lineb1", 72, 20, 60, 25, "<b>", "жирный шрифт"},
                              {"lineli1", 136, 20, 60, 25, "<li>", "пункт списка"},
                              {"lineh4", 200, 20, 60, 25, "<h4>", "заголовок"},
                              {"linei", 264, 20, 60, 25, "<i>", "курсив"},
                              {"lineu", 328, 20, 60, 25, "<u>", "подчёркнутый"},
                              {"Button6", 392, 20, 60, 25, "цент", ""},
                              {"Button5", 456, 20, 60, 25, "право", ""},
                          });
  EXPECT_EQ(Text(form->Label1->GetLabel()), "Строка:");
  EXPECT_EQ(form->Label1->GetPosition(), wxPoint(8, 3));
  // The caption has a line of its own above the buttons, and must end before they begin even when
  // the theme's font is taller.
  EXPECT_LT(form->Label1->GetRect().GetBottom(), form->linep1->GetPosition().y);
}

// Here the widths differ: Button8 and Button9 are 40 wide, and Button1 is 82. If nothing is
// widened, Button1 ends at pixel 817, within the 824 that the test of the un-maximised window
// starts from.
TEST_F(MainWindowTest, SelectionTagPanel) {
  ExpectRow(form->Panel2, {
                              {"selp", 8, 17, 60, 25, "<p>", "абзац"},
                              {"selb", 72, 17, 60, 25, "<b>", "жирный шрифт"},
                              {"selli", 136, 17, 60, 25, "<li>", "пункт списка"},
                              {"selul", 200, 17, 60, 25, "<ul>", "маркированный список"},
                              {"selol", 264, 17, 60, 25, "<ol>", "нумерованный список"},
                              {"selh4", 328, 17, 60, 25, "<h4>", "заголовок"},
                              {"seli", 392, 17, 60, 25, "<i>", "курсив"},
                              {"selu", 456, 17, 60, 25, "<u>", "подчёркнутый"},
                              {"Button3", 520, 17, 60, 25, "цент", ""},
                              {"Button4", 584, 17, 60, 25, "право", ""},
                              {"Button8", 648, 17, 40, 25, "<h3>", ""},
                              {"Button9", 690, 17, 40, 25, "<h5>", ""},
                              {"Button1", 736, 17, 82, 25, "экранировать", ""},
                          });
  EXPECT_EQ(Text(form->Label2->GetLabel()), "Выделенный фрагмент:");
  EXPECT_EQ(form->Label2->GetPosition(), wxPoint(8, 1));
  EXPECT_LT(form->Label2->GetRect().GetBottom(), form->selp->GetPosition().y);
}

// Button2 and Button7 touch: 189 and 75 make 264, so the last pixel of the one is 263 and the
// other starts at 264. The comparison in ExpectRow allows this, but not one pixel of overlap.
TEST_F(MainWindowTest, BottomBar) {
  ExpectRow(form->Panel3, {
                              {"ToggleBox1", 1, 2, 90, 23, "строка", ""},
                              {"ToggleBox2", 96, 2, 90, 23, "выд. фраг.", ""},
                              {"Button2", 189, 2, 75, 23, "таблица", ""},
                              {"Button7", 264, 2, 60, 23, "код", ""},
                              {"br", 325, 2, 60, 23, "<br/>", "перевод строки"},
                              {"space", 386, 2, 60, 23, "&nbsp;", "пробел"},
                          });
}

// The bar's toggles and buttons are one height, the lowest the theme allows
// for any of them, and the bar is no higher than they need.
TEST_F(MainWindowTest, BottomBarControlsAreOneHeight) {
  // The encoding and the caret's place at the right end, and the note of a
  // file read again, are text, not controls (EncodingShowsAtTheBottomBarsRightEnd).
  const auto text = [&](wxWindow* w) { return wxDynamicCast(w, wxStaticText) != nullptr; };
  // Two passes are needed: the lowest best height is known only after all the controls have been
  // seen, and each one is then compared with it.
  int lowest = INT_MAX;
  for (wxWindow* w : form->Panel3->GetChildren())
    if (!text(w)) lowest = std::min(lowest, w->GetBestSize().y);
  int bottom = 0;
  for (wxWindow* w : form->Panel3->GetChildren()) {
    if (text(w)) continue;
    SCOPED_TRACE(Text(w->GetLabel()));
    EXPECT_EQ(w->GetSize().y, lowest);
    bottom = std::max(bottom, w->GetRect().GetBottom() + 1);
  }
  // Here bottom is one past the last row used. Controls at y 2 and 23 high give 25, which is also
  // the least height of the bar; at 30 high they would give 32, and the bar must follow.
  EXPECT_EQ(form->Panel3->GetSize().y, std::max(25, bottom));
}

TEST_F(MainWindowTest, EncodingShowsAtTheBottomBarsRightEnd) {
  EXPECT_EQ(Text(form->EncodingLabel->GetLabel()), "UTF-8");
  const wxRect label = form->EncodingLabel->GetRect();
  const wxSize bar = form->Panel3->GetClientSize();
  // The label has to end within 20 pixels of the bar's right end: in a bar 800 wide, its last
  // pixel lies between 781 and 800.
  EXPECT_GT(label.GetRight(), bar.x - 20);
  EXPECT_LE(label.GetRight(), bar.x);
  EXPECT_GE(label.y, 0);
  EXPECT_LE(label.GetBottom(), bar.y);
  // Clear of the buttons.
  EXPECT_GT(label.x, form->space->GetRect().GetRight());
}

// The main editor and the code dialog's draw their text alike, without
// antialiasing.
TEST_F(MainWindowTest, BothEditorsDrawTheirTextWithoutAntialiasing) {
  // Building the dialog is enough to read its editor's settings, so it is not shown. It is a
  // local, and so goes before TearDown destroys the form that is its parent.
  TfCode code(form.get(), editor());
  EXPECT_EQ(control()->GetFontQuality(), wxSTC_EFF_QUALITY_NON_ANTIALIASED);
  EXPECT_EQ(EditorControl::Of(code.SynEdit1())->GetFontQuality(), wxSTC_EFF_QUALITY_NON_ANTIALIASED);
}

TEST_F(MainWindowTest, FileDialogs) {
  // Has to come before the call below, which makes the dialogs.
  EXPECT_EQ(form->OpenDialog1, nullptr);  // not made before they are needed
  form->FileDialogs();
  EXPECT_EQ(form->OpenDialog1->GetDirectory(), wxFileName::GetCwd());
  EXPECT_EQ(form->OpenDialog1->GetWildcard(), wxFileSelectorDefaultWildcardStr);
  EXPECT_TRUE(form->OpenDialog1->HasFlag(wxFD_OPEN));
  // The filter is pairs of a description and a pattern, so index 0, checked next, is .htm.
  EXPECT_EQ(form->SaveDialog1->GetWildcard(), ".htm|*.htm|.txt|*.txt");
  EXPECT_EQ(form->SaveDialog1->GetFilterIndex(), 0);
  EXPECT_TRUE(form->SaveDialog1->HasFlag(wxFD_SAVE));
  // Without this flag the dialog itself does not ask before an existing file is chosen.
  EXPECT_FALSE(form->SaveDialog1->HasFlag(wxFD_OVERWRITE_PROMPT));
}

// Releasing a toggle hides its panel and the editor takes the height; pressing
// it again gives the height back.
TEST_F(MainWindowTest, TogglesShowAndHideTheirPanels) {
  // One toggle with the panel it governs, and the other panel, which must stay as it was.
  struct Case {
    wxToggleButton* toggle;
    wxPanel* panel;
    wxPanel* other;
  };
  for (const Case& c :
       {Case{form->ToggleBox1, form->Panel1, form->Panel2}, Case{form->ToggleBox2, form->Panel2, form->Panel1}}) {
    SCOPED_TRACE(Text(c.toggle->GetLabel()));
    // Heights are taken from the live window, as the theme decides them. An editor 600 high over a
    // panel of 50 must become 650, and then 600 again. Each round ends with both panels shown,
    // which the next one starts from.
    const int editor_height = control()->GetSize().y;
    const int panel_height = c.panel->GetSize().y;
    Click(c.toggle);
    // Fatal, since a click that missed would leave the toggle pressed, and the second click would
    // then test the opposite step.
    ASSERT_TRUE(WaitFor([&] { return !c.toggle->GetValue(); }));
    EXPECT_FALSE(c.panel->IsShown());
    EXPECT_TRUE(c.other->IsShown());
    EXPECT_EQ(control()->GetSize().y, editor_height + panel_height);
    Click(c.toggle);
    ASSERT_TRUE(WaitFor([&] { return c.toggle->GetValue(); }));
    EXPECT_TRUE(c.panel->IsShown());
    EXPECT_EQ(control()->GetSize().y, editor_height);
  }
}

}  // namespace

namespace {

// The window shown as the program shows it at start: no Raise, which would
// show it at once and skip the toolkit's wait for the desktop's frame.
class StartedWindowTest : public MainWindowTest {
 protected:
  // Replaces the base SetUp instead of calling it, as that one raises the window, and does not
  // wait for the window to be active. TearDown is inherited and destroys this form too.
  void SetUp() override {
    form = new TForm1();
    form->Show();
    ASSERT_TRUE(WaitFor([&] { return form->IsMaximized(); }));
    WaitUntilPlaced(form.get());
  }
};

// The part of the window inside the desktop's frame: from the top of the menu
// bar to the bottom of the client area.
wxRect InnerRect(TForm1& form) {
  const wxPoint client = form.ClientToScreen(wxPoint(0, 0));
  const int top = form.MainMenu1->GetScreenPosition().y;
  // The client area begins below the menu bar, so the height runs from the bar's top to the
  // client's bottom. With the bar at 60, and a client area at 100 that is 500 high, it is 100 +
  // 500 - 60 = 540.
  return wxRect(client.x, top, form.GetClientSize().x, client.y + form.GetClientSize().y - top);
}

// Un-maximised, the window has the form's bounds, widened only where the
// theme's buttons need more room than the form gave them.
TEST_F(StartedWindowTest, UnmaximisedWindowHasTheFormsBounds) {
  // Starts from the form's own width and grows to one past the rightmost control. If the theme
  // made Button1, at 736, 100 wide, its last pixel would be 835 and the width needed 836.
  int needed = 824;
  // The encoding and the caret's place follow the bottom bar's right end wherever that is.
  for (wxPanel* panel : {form->Panel1, form->Panel2, form->Panel3})
    for (wxWindow* w : panel->GetChildren())
      if (w != form->EncodingLabel && w != form->CaretLabel) needed = std::max(needed, w->GetRect().GetRight() + 1);
  form->Maximize(false);
  ASSERT_TRUE(WaitFor([&] { return !form->IsMaximized(); }));
  wxRect last;
  // Settled means two equal readings, 50 ms apart, at the expected height; the first reading is
  // compared with an empty rectangle and cannot pass. The result is not checked, so if the wait
  // runs out, the expectations below report the actual numbers.
  WaitFor([&] {
    const wxRect now = InnerRect(*form);
    const bool settled = now == last && now.height == 554;
    last = now;
    PumpEvents(50);
    return settled;
  });
  EXPECT_EQ(form->GetPosition().x, 197);
  EXPECT_EQ(form->GetPosition().y, 98);
  // Width and height are measured inside the desktop's frame, so that they do not depend on how
  // thick its borders and title bar are.
  EXPECT_EQ(InnerRect(*form).width, needed);
  EXPECT_EQ(InnerRect(*form).height, 554);
  // The editor takes the height the panels leave: over twenty lines here.
  const int panels = form->Panel1->GetSize().y + form->Panel2->GetSize().y + form->Panel3->GetSize().y;
  EXPECT_EQ(control()->GetSize().y, form->GetClientSize().y - panels);
  EXPECT_GE(control()->LinesOnScreen(), 20);
}

}  // namespace
