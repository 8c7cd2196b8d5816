#include "app/main_form.h"

#include <algorithm>
#include <string>
#include <vector>
#include <wx/accel.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/tglbtn.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include "app/about_box.h"
#include "app/app_icon.h"
#include "app/disk_changes.h"
#include "app/document_commands.h"
#include "app/goto_line_dialog.h"
#include "app/preview_pane_wiring.h"
#include "app/recent_files.h"
#include "app/recovery_wiring.h"
#include "app/settings.h"
#include "code/code_dialog.h"
#include "encoding/encoding.h"
#include "markup/link_dialog.h"
#include "markup/tag_pairs.h"
#include "markup/wrap.h"
#include "platform/editor.h"
#include "platform/editor_keys.h"
#include "platform/editor_setup.h"
#include "platform/fit_form.h"
#include "preview/page_preview.h"
#include "search/find_bar.h"
#include "spelling/spell_checking.h"
#include "table/table_dialog.h"
#include "tags/tag_help.h"

// A toggle as low as a button with wxBU_EXACTFIT: the toolkit gives toggles
// the theme's full padding, which makes them higher than the buttons beside
// them. The form names it as the toggles' class.
class ExactFitToggle : public wxToggleButton {
 public:
  void FitExactly() {
    GTKApplyCssStyle("* { padding: 0; }");
    InvalidateBestSize();
  }

 private:
  wxDECLARE_DYNAMIC_CLASS(ExactFitToggle);
};
wxIMPLEMENT_DYNAMIC_CLASS(ExactFitToggle, wxToggleButton);

namespace {

using Handler = void (TForm1::*)(wxCommandEvent&);

// Every command by its id. Menu items, context-menu items, tools and hot keys
// carry these ids; a button carries its own name, which for the tag buttons is
// the command's id too.
struct Command {
  const char* id;
  Handler handler;
};

const Command kCommands[] = {
    {"selp", &TForm1::selpClick},
    {"selb", &TForm1::selbClick},
    {"selli", &TForm1::selliClick},
    {"selul", &TForm1::selulClick},
    {"selol", &TForm1::selolClick},
    {"selh4", &TForm1::selh4Click},
    {"seli", &TForm1::seliClick},
    {"selu", &TForm1::seluClick},
    {"Button3", &TForm1::Button3Click},
    {"Button4", &TForm1::Button4Click},
    {"Button8", &TForm1::Button8Click},
    {"Button9", &TForm1::Button9Click},
    {"linep1", &TForm1::linep1Click},
    {"lineb1", &TForm1::lineb1Click},
    {"lineli1", &TForm1::lineli1Click},
    {"lineh4", &TForm1::lineh4Click},
    {"linei", &TForm1::lineiClick},
    {"lineu", &TForm1::lineuClick},
    {"Button6", &TForm1::Button6Click},
    {"Button5", &TForm1::Button5Click},
    {"Button1", &TForm1::Button1Click},
    {"MenuItem4", &TForm1::MenuItem4Click},
    {"br", &TForm1::MenuItem4Click},
    {"MenuItem5", &TForm1::MenuItem5Click},
    {"space", &TForm1::MenuItem5Click},
    {"MenuItem1", &TForm1::MenuItem1Click},
    {"MenuItem2", &TForm1::MenuItem2Click},
    {"MenuItem3", &TForm1::MenuItem3Click},
    {"MenuItem18", &TForm1::MenuItem18Click},
    {"MenuItem19", &TForm1::MenuItem19Click},
    {"MenuItem22", &TForm1::MenuItem22Click},
    {"MenuItem8", &TForm1::MenuItem8Click},
    {"MenuItem11", &TForm1::MenuItem11Click},
    {"MenuItem9", &TForm1::MenuItem9Click},
    {"MenuItem10", &TForm1::MenuItem10Click},
    {"MenuItem14", &TForm1::MenuItem14Click},
    {"MenuItem13", &TForm1::MenuItem13Click},
    {"MenuItem23", &TForm1::MenuItem23Click},
    {"Button2", &TForm1::Button2Click},
    {"MenuItem45", &TForm1::MenuItem45Click},
    {"Button7", &TForm1::MenuItem45Click},
    {"EncodingUtf8", &TForm1::EncodingClick},
    {"EncodingWindows1251", &TForm1::EncodingClick},
    {"EncodingKoi8R", &TForm1::EncodingClick},
    {"EncodingCp866", &TForm1::EncodingClick},
    // The link dialog and the browser preview.
    {"MenuItem39", &TForm1::MenuItem39Click},
    {"BrowserPreview", &TForm1::BrowserPreviewClick},
    {"SidePreview", &TForm1::SidePreviewClick},
    {"FindItem", &TForm1::FindItemClick},
    {"ReplaceItem", &TForm1::ReplaceItemClick},
    {"FindNextItem", &TForm1::FindNextItemClick},
    {"FindPreviousItem", &TForm1::FindPreviousItemClick},
    {"GoToLineItem", &TForm1::GoToLineItemClick},
};

// The items of File, "Кодировка". A page of raw bytes has none checked: it
// is in none of them.
struct EncodingItem {
  const char* id;
  encoding::Encoding encoding;
};

const EncodingItem kEncodingItems[] = {
    {"EncodingUtf8", encoding::Encoding::Utf8},
    {"EncodingWindows1251", encoding::Encoding::Windows1251},
    {"EncodingKoi8R", encoding::Encoding::Koi8R},
    {"EncodingCp866", encoding::Encoding::Cp866},
};

// The hot keys of the menu that is never shown ("горячие клавиши"); its item
// captions in the comments.
struct HotKey {
  int flags;
  int key;
  const char* command;
};

const HotKey kHotKeys[] = {
    {wxACCEL_NORMAL, WXK_F1, "selp"},   // MenuItem28 "вф_p"
    {wxACCEL_NORMAL, WXK_F2, "selb"},   // MenuItem24 "вф_b"
    {wxACCEL_NORMAL, WXK_F3, "selli"},  // MenuItem29 "вф_li"
    {wxACCEL_NORMAL, WXK_F4, "selul"},  // MenuItem30 "вф_ul"
    {wxACCEL_NORMAL, WXK_F5, "selol"},  // MenuItem31 "вф_ol"
    {wxACCEL_NORMAL, WXK_F6, "selh4"},  // MenuItem32 "вф_h4"
    {wxACCEL_NORMAL, WXK_F7, "seli"},   // MenuItem33 "вф_i"
    {wxACCEL_ALT, '1', "linep1"},       // MenuItem34 "c_p"
    {wxACCEL_ALT, '2', "lineb1"},       // MenuItem35 "c_b"
    {wxACCEL_ALT, '3', "lineli1"},      // MenuItem36 "c_li"
    {wxACCEL_ALT, '4', "lineh4"},       // MenuItem37 "c_h4"
    {wxACCEL_ALT, 'I', "linei"},        // MenuItem38 "c_i"
};

// Tool pictures from the desktop theme, in the toolbar's order.
struct ToolPicture {
  const char* command;
  const char* art;
};

const ToolPicture kToolPictures[] = {
    {"MenuItem8", wxART_NEW},           {"MenuItem11", wxART_FILE_OPEN}, {"MenuItem9", wxART_FILE_SAVE},
    {"MenuItem10", wxART_FILE_SAVE_AS}, {"MenuItem13", wxART_QUIT},      {"MenuItem2", wxART_COPY},
    {"MenuItem3", wxART_CUT},           {"MenuItem1", wxART_PASTE},      {"MenuItem22", "edit-select-all"},
    {"MenuItem19", wxART_REDO},         {"MenuItem18", wxART_UNDO},
};

}  // namespace

int TForm1::CommandId(const char* name) { return wxXmlResource::GetXRCID(name); }

TForm1::TForm1() {
  wxXmlResource::Get()->LoadFrame(this, nullptr, "TForm1");
  SetIcons(ZeltoIcons());
  FetchControls();
  SetToolPictures();
  for (wxPanel* panel : {Panel1, Panel2, Panel3}) fitform::MakeRoom(panel);
  // Made after the buttons have their room: it keeps to the bar's right end
  // (PlaceBarLabels), out of their way; the caret's place goes left of it.
  EncodingLabel = new wxStaticText(Panel3, wxID_ANY, "UTF-8");
  CaretLabel = new wxStaticText(Panel3, wxID_ANY, "");

  editor_ = std::make_unique<Editor>(SynEdit1);
  SetupHtmlEditor(*editor_);
  editor_->OnCaretMoved([this] {
    ShowCaretPlace();
    if (side_preview_) side_preview_->EditorChanged();
  });

  documents_ = std::make_unique<DocumentCommands>(
      this, *editor_, [this]() -> wxFileDialog& { return *FileDialogs().first; },
      [this]() -> wxFileDialog& { return *FileDialogs().second; });
  documents_->OnEncodingChanged([this](encoding::Encoding e) { ShowEncoding(e); });
  ShowEncoding(documents_->Encoding());
  ShowCaretPlace();
  preview_ = std::make_unique<PagePreview>();
  side_preview_ = std::make_unique<PreviewPaneWiring>(this, *editor_, *documents_, *preview_);

  find_bar_ = std::make_unique<FindBar>(this, *editor_);
  recovery_ = std::make_unique<RecoveryWiring>(*this, *editor_, *documents_);
  disk_changes_ = std::make_unique<DiskChanges>(this, *documents_, *editor_, Panel3);
  recent_files_ = std::make_unique<RecentFiles>(this, MainMenu1->FindItem(CommandId("RecentMenu"))->GetSubMenu(),
                                                *documents_);
  SpellChecking::Options spell_options{spelling::DictionaryFolders(), settings::Folder(),
                                       settings::ReadBool("CheckSpelling", true),
                                       [](bool on) { settings::WriteBool("CheckSpelling", on); }};
  spelling_ = std::make_unique<SpellChecking>(this, *editor_, MainMenu1->FindItem(CommandId("SpellCheckItem")),
                                              std::move(spell_options));
  tag_help_ = std::make_unique<TagHelp>(*this, *editor_, settings::ReadBool("CloseTags", true),
                                        [](bool on) { settings::WriteBool("CloseTags", on); });

  SetAccelerators();
  BindCommands();

  // The form's bounds are those of the window inside the desktop's frame:
  // left 197, top 98, 824 x 554, and no narrower than the grown buttons need.
  // Given as a client size the window is shown at once at that size. Given as
  // a whole size, the toolkit first waits for the desktop to tell it the
  // frame's size and then lays the window out 2 x 1 px wide: GTK warns about
  // the toolbar and the menu bar, and un-maximising gives back that tiny size.
  GetSizer()->SetSizeHints(this);  // the minimum once the buttons have grown
  // Before the first window is shown the frame is not known: what lies
  // around the client area is the menu bar and the toolbar.
  const wxSize around = GetSize() - GetClientSize();
  Move(197, 98);
  SetClientSize(wxSize(std::max(824, GetMinClientSize().x), 554 - around.y));
  Maximize();
}

TForm1::~TForm1() { delete PopupMenu1; }

std::pair<wxFileDialog*, wxFileDialog*> TForm1::FileDialogs() {
  // Made on first use: GTK's file chooser takes longer to build than the rest
  // of the window.
  if (!OpenDialog1) {
    OpenDialog1 = new wxFileDialog(this, wxFileSelectorPromptStr, "", "", wxFileSelectorDefaultWildcardStr, wxFD_OPEN);
    SaveDialog1 = new wxFileDialog(this, wxFileSelectorPromptStr, "", "", wxFileSelectorDefaultWildcardStr, wxFD_SAVE);
    ConfigureFileDialogs(*OpenDialog1, *SaveDialog1);
  }
  return {OpenDialog1, SaveDialog1};
}

void TForm1::FetchControls() {
  MainMenu1 = GetMenuBar();
  PopupMenu1 = wxXmlResource::Get()->LoadMenu("PopupMenu1");
  ToolBar1 = XRCCTRL(*this, "ToolBar1", wxToolBar);
  SynEdit1 = XRCCTRL(*this, "SynEdit1", wxStyledTextCtrl);
  Panel1 = XRCCTRL(*this, "Panel1", wxPanel);
  Panel2 = XRCCTRL(*this, "Panel2", wxPanel);
  Panel3 = XRCCTRL(*this, "Panel3", wxPanel);
  Label1 = XRCCTRL(*this, "Label1", wxStaticText);
  Label2 = XRCCTRL(*this, "Label2", wxStaticText);
  const std::pair<wxButton**, const char*> buttons[] = {
      {&linep1, "linep1"},   {&lineb1, "lineb1"},   {&lineli1, "lineli1"}, {&lineh4, "lineh4"},   {&linei, "linei"},
      {&lineu, "lineu"},     {&Button6, "Button6"}, {&Button5, "Button5"}, {&selp, "selp"},       {&selb, "selb"},
      {&selli, "selli"},     {&selul, "selul"},     {&selol, "selol"},     {&selh4, "selh4"},     {&seli, "seli"},
      {&selu, "selu"},       {&Button3, "Button3"}, {&Button4, "Button4"}, {&Button8, "Button8"}, {&Button9, "Button9"},
      {&Button1, "Button1"}, {&Button2, "Button2"}, {&Button7, "Button7"}, {&br, "br"},           {&space, "space"},
  };
  for (const auto& [field, name] : buttons) *field = XRCCTRL(*this, name, wxButton);
  ToggleBox1 = XRCCTRL(*this, "ToggleBox1", wxToggleButton);
  ToggleBox2 = XRCCTRL(*this, "ToggleBox2", wxToggleButton);
  for (wxToggleButton* toggle : {ToggleBox1, ToggleBox2}) wxStaticCast(toggle, ExactFitToggle)->FitExactly();
}

void TForm1::SetToolPictures() {
  for (const ToolPicture& p : kToolPictures)
    ToolBar1->SetToolNormalBitmap(CommandId(p.command),
                                  wxArtProvider::GetBitmapBundle(p.art, wxART_TOOLBAR, wxSize(16, 16)));
}

void TForm1::SetAccelerators() {
  std::vector<wxAcceleratorEntry> entries;
  for (const HotKey& k : kHotKeys) entries.emplace_back(k.flags, k.key, CommandId(k.command));
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

void TForm1::BindCommands() {
  for (const Command& c : kCommands) {
    Bind(wxEVT_MENU, c.handler, this, CommandId(c.id));
    Bind(wxEVT_BUTTON, c.handler, this, CommandId(c.id));
  }
  ToggleBox1->Bind(wxEVT_TOGGLEBUTTON, &TForm1::ToggleBox1Click, this);
  ToggleBox2->Bind(wxEVT_TOGGLEBUTTON, &TForm1::ToggleBox2Change, this);
  SynEdit1->Bind(wxEVT_CONTEXT_MENU, &TForm1::ShowPopupMenu, this);
  Panel3->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    PlaceBarLabels();
    e.Skip();
  });
  // The editor takes every key its map has ever held, go to line's too,
  // before the menu sees it: go to line is run here, ahead of the editor.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (editorkeys::ActionOf(e) != editorkeys::Action::kGoToLine) {
      e.Skip();
      return;
    }
    wxCommandEvent go(wxEVT_MENU, CommandId("GoToLineItem"));
    ProcessWindowEvent(go);
  });
  Bind(wxEVT_SHOW, &TForm1::FormShow, this);
  Bind(wxEVT_CLOSE_WINDOW, &TForm1::FormClose, this);
}

void TForm1::ShowPopupMenu(wxContextMenuEvent& event) {
  // Over a misspelt word, what to do with it comes first, while the menu shows.
  const SpellChecking::MenuItems spelling(*spelling_, PopupMenu1, event.GetPosition().x, event.GetPosition().y);
  PopupMenu(PopupMenu1);
}

void TForm1::selpClick(wxCommandEvent&) { markup::WrapSelection(*editor_, markup::kPairP); }
void TForm1::selbClick(wxCommandEvent&) { markup::WrapSelection(*editor_, markup::kPairB); }
void TForm1::selliClick(wxCommandEvent&) { markup::WrapSelection(*editor_, markup::kPairLi); }
void TForm1::selulClick(wxCommandEvent&) { markup::WrapSelection(*editor_, markup::kPairUl); }
void TForm1::selolClick(wxCommandEvent&) { markup::WrapSelection(*editor_, markup::kPairOl); }
void TForm1::selh4Click(wxCommandEvent&) { markup::WrapSelection(*editor_, markup::kPairH4); }
void TForm1::seliClick(wxCommandEvent&) { markup::WrapSelection(*editor_, markup::kPairI); }
void TForm1::seluClick(wxCommandEvent&) { markup::WrapSelection(*editor_, markup::kPairU); }
void TForm1::Button3Click(wxCommandEvent&) { markup::WrapSelection(*editor_, markup::kPairCenter); }
void TForm1::Button4Click(wxCommandEvent&) { markup::WrapSelection(*editor_, markup::kPairRight); }
void TForm1::Button8Click(wxCommandEvent&) { markup::WrapSelection(*editor_, markup::kPairH3); }
void TForm1::Button9Click(wxCommandEvent&) { markup::WrapSelection(*editor_, markup::kPairH5); }

void TForm1::linep1Click(wxCommandEvent&) { markup::WrapLine(*editor_, markup::kPairP); }
void TForm1::lineb1Click(wxCommandEvent&) { markup::WrapLine(*editor_, markup::kPairB); }
void TForm1::lineli1Click(wxCommandEvent&) { markup::WrapLine(*editor_, markup::kPairLi); }
void TForm1::lineh4Click(wxCommandEvent&) { markup::WrapLine(*editor_, markup::kPairH4); }
void TForm1::lineiClick(wxCommandEvent&) { markup::WrapLine(*editor_, markup::kPairI); }
void TForm1::lineuClick(wxCommandEvent&) { markup::WrapLine(*editor_, markup::kPairU); }
void TForm1::Button6Click(wxCommandEvent&) { markup::WrapLine(*editor_, markup::kPairCenter); }
void TForm1::Button5Click(wxCommandEvent&) { markup::WrapLine(*editor_, markup::kPairRight); }

void TForm1::Button1Click(wxCommandEvent&) { markup::EscapeSelection(*editor_); }
// The fixed inserts go in as typed (into every line of a column) and leave
// the focus where it is.
void TForm1::MenuItem4Click(wxCommandEvent&) { editor_->TypeText(markup::kLineBreak); }
void TForm1::MenuItem5Click(wxCommandEvent&) { editor_->TypeText(markup::kNbsp); }

void TForm1::MenuItem1Click(wxCommandEvent&) { editor_->Paste(); }
void TForm1::MenuItem2Click(wxCommandEvent&) { editor_->Copy(); }
void TForm1::MenuItem3Click(wxCommandEvent&) { editor_->Cut(); }
void TForm1::MenuItem18Click(wxCommandEvent&) { editor_->Undo(); }
void TForm1::MenuItem19Click(wxCommandEvent&) { editor_->Redo(); }
void TForm1::MenuItem22Click(wxCommandEvent&) { editor_->SelectAll(); }

void TForm1::MenuItem8Click(wxCommandEvent&) { documents_->New(); }
void TForm1::MenuItem11Click(wxCommandEvent&) { documents_->Open(); }
void TForm1::MenuItem9Click(wxCommandEvent&) { documents_->Save(); }
void TForm1::MenuItem10Click(wxCommandEvent&) { documents_->SaveAs(); }
void TForm1::MenuItem14Click(wxCommandEvent&) { documents_->Clear(); }
// Exit only asks the window to close; FormClose decides.
void TForm1::MenuItem13Click(wxCommandEvent&) { Close(); }

void TForm1::MenuItem23Click(wxCommandEvent&) {
  if (!Form2) Form2 = new TForm2(this);
  ShowOwnedModal(Form2);
}

void TForm1::Button2Click(wxCommandEvent&) {
  if (!fTable) fTable = new TfTable(this, *editor_, *FileDialogs().first);
  ShowOwnedModal(fTable);
}

void TForm1::MenuItem45Click(wxCommandEvent&) {
  if (!fCode) fCode = new TfCode(this, *editor_);
  ShowOwnedModal(fCode);
}

void TForm1::MenuItem39Click(wxCommandEvent&) {
  if (!fLink) fLink = new TfLink(this, *editor_);
  ShowOwnedModal(fLink);
}

void TForm1::BrowserPreviewClick(wxCommandEvent&) {
  const DocumentFile::Bytes bytes = documents_->File().BytesToSave();
  preview_->Show({bytes.body, bytes.tail}, documents_->CurrentFileName());
}

void TForm1::SidePreviewClick(wxCommandEvent&) { side_preview_->Toggle(); }

void TForm1::FindItemClick(wxCommandEvent&) { find_bar_->ShowFind(); }
void TForm1::ReplaceItemClick(wxCommandEvent&) { find_bar_->ShowReplace(); }
void TForm1::FindNextItemClick(wxCommandEvent&) { find_bar_->FindNext(); }
void TForm1::FindPreviousItemClick(wxCommandEvent&) { find_bar_->FindPrevious(); }

void TForm1::GoToLineItemClick(wxCommandEvent&) {
  if (!fGoToLine) fGoToLine = new TfGoToLine(this);
  fGoToLine->Prepare(std::max<std::size_t>(1, editor_->LineCount()), editor_->CaretY());
  ShowOwnedModal(fGoToLine);
  if (fGoToLine->Chosen()) editor_->GoToLine(fGoToLine->Chosen());
}

void TForm1::ShowOwnedModal(wxDialog* dialog) {
  // The window manager shows the program's icon on its dialogs too.
  dialog->SetIcons(GetIcons());
  dialog->CentreOnParent();
  dialog->ShowModal();
  // The work goes on in the editor, not on the button that opened the dialog
  // (where Enter would open it again).
  if (editor_->CanFocus()) editor_->SetFocus();
}

void TForm1::EncodingClick(wxCommandEvent& event) {
  for (const EncodingItem& item : kEncodingItems)
    if (event.GetId() == CommandId(item.id)) documents_->ReadAs(item.encoding);
  // The click toggled the item's check, also where nothing was read again.
  ShowEncoding(documents_->Encoding());
}

void TForm1::ShowEncoding(encoding::Encoding e) {
  EncodingLabel->SetLabel(wxString::FromUTF8(encoding::Name(e)));
  PlaceBarLabels();
  for (const EncodingItem& item : kEncodingItems) MainMenu1->Check(CommandId(item.id), item.encoding == e);
}

void TForm1::ShowCaretPlace() {
  // Counted from the caret's line start only (Editor::Place): this runs as
  // the caret moves. A tab counts as far as the next tab stop, as it shows.
  const Editor::CaretPlace place = editor_->Place();
  std::string text = "стр " + std::to_string(place.line) + ", кол " + std::to_string(place.column);
  if (place.selected) text += ", выделено " + std::to_string(place.selected);
  const wxString label = wxString::FromUTF8(text);
  if (label == CaretLabel->GetLabel()) return;
  CaretLabel->SetLabel(label);
  PlaceBarLabels();
}

void TForm1::PlaceBarLabels() {
  const wxSize bar = Panel3->GetClientSize();
  const wxSize label = fitform::ToText(EncodingLabel);
  const int encoding_x = std::max(0, bar.x - label.x - 8);
  EncodingLabel->Move(encoding_x, std::max(0, (bar.y - label.y) / 2));
  const wxSize caret = fitform::ToText(CaretLabel);
  CaretLabel->Move(std::max(0, encoding_x - caret.x - 24), std::max(0, (bar.y - caret.y) / 2));
}

void TForm1::ToggleBox1Click(wxCommandEvent&) {
  Panel1->Show(ToggleBox1->GetValue());
  Layout();
}

void TForm1::ToggleBox2Change(wxCommandEvent&) {
  Panel2->Show(ToggleBox2->GetValue());
  Layout();
}

void TForm1::FormShow(wxShowEvent& event) {
  if (event.IsShown() && editor_->CanFocus()) editor_->SetFocus();
  event.Skip();
}

void TForm1::FormClose(wxCloseEvent& event) {
  const bool may_close = documents_->MayClose();
  if (!may_close && event.CanVeto()) {
    event.Veto();
    return;
  }
  recovery_->WindowClosing(may_close);
  Destroy();
}
