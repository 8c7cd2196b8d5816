#pragma once
// The main window: the editor, the toolbar, the menus, the two panels of tag
// buttons and the bottom bar. Its handlers are thin: each passes a constant to
// markup/, runs one editor operation or one document command.
#include <memory>
#include <utility>
#include <wx/frame.h>

namespace encoding {
enum class Encoding;
}
class DiskChanges;
class DocumentCommands;
class Editor;
class PagePreview;
class PreviewPaneWiring;
class RecentFiles;
class RecoveryWiring;
class SpellChecking;
class FindBar;
class TagHelp;
class TForm2;
class TfLink;
class TfTable;
class TfCode;
class TfGoToLine;
class wxButton;
class wxCloseEvent;
class wxCommandEvent;
class wxContextMenuEvent;
class wxDialog;
class wxFileDialog;
class wxMenu;
class wxMenuBar;
class wxPanel;
class wxShowEvent;
class wxStaticText;
class wxStyledTextCtrl;
class wxToggleButton;
class wxToolBar;

class TForm1 : public wxFrame {
 public:
  TForm1();
  ~TForm1() override;

  Editor& MainEditor() { return *editor_; }
  DocumentCommands& Documents() { return *documents_; }
  FindBar& Finder() { return *find_bar_; }
  RecoveryWiring& Recovery() { return *recovery_; }
  DiskChanges& Disk() { return *disk_changes_; }
  RecentFiles& Recent() { return *recent_files_; }
  SpellChecking& Spelling() { return *spelling_; }
  PreviewPaneWiring& SidePreview() { return *side_preview_; }
  // The open and the save dialog, made on first request.
  std::pair<wxFileDialog*, wxFileDialog*> FileDialogs();

  // The command id of a handler: the handler's name without "Click"
  // ("selb" for selbClick, "MenuItem1" for MenuItem1Click).
  static int CommandId(const char* name);

  // Controls of the form, by their names in it.
  wxMenuBar* MainMenu1;
  wxMenu* PopupMenu1;
  wxToolBar* ToolBar1;
  wxPanel* Panel1;
  wxPanel* Panel2;
  wxPanel* Panel3;
  wxStaticText* Label1;
  wxStaticText* Label2;
  wxButton *linep1, *lineb1, *lineli1, *lineh4, *linei, *lineu, *Button6, *Button5;
  wxButton *selp, *selb, *selli, *selul, *selol, *selh4, *seli, *selu, *Button3, *Button4, *Button8, *Button9, *Button1;
  wxToggleButton* ToggleBox1;
  wxToggleButton* ToggleBox2;
  wxButton* Button2;
  wxButton* Button7;  // "код": the code dialog
  wxButton* br;
  wxButton* space;
  wxStaticText* EncodingLabel;  // at the bottom bar's right end
  wxStaticText* CaretLabel;     // left of it: "стр 12, кол 5, выделено 34"
  // Made on first use (FileDialogs).
  wxFileDialog* OpenDialog1 = nullptr;
  wxFileDialog* SaveDialog1 = nullptr;

  // Secondary windows, made on first request and kept.
  TForm2* Form2 = nullptr;
  TfLink* fLink = nullptr;
  TfTable* fTable = nullptr;
  TfCode* fCode = nullptr;
  TfGoToLine* fGoToLine = nullptr;

  // Tags around the selection.
  void selpClick(wxCommandEvent& event);
  void selbClick(wxCommandEvent& event);
  void selliClick(wxCommandEvent& event);
  void selulClick(wxCommandEvent& event);
  void selolClick(wxCommandEvent& event);
  void selh4Click(wxCommandEvent& event);
  void seliClick(wxCommandEvent& event);
  void seluClick(wxCommandEvent& event);
  void Button3Click(wxCommandEvent& event);
  void Button4Click(wxCommandEvent& event);
  void Button8Click(wxCommandEvent& event);
  void Button9Click(wxCommandEvent& event);
  // Tags around the caret line.
  void linep1Click(wxCommandEvent& event);
  void lineb1Click(wxCommandEvent& event);
  void lineli1Click(wxCommandEvent& event);
  void lineh4Click(wxCommandEvent& event);
  void lineiClick(wxCommandEvent& event);
  void lineuClick(wxCommandEvent& event);
  void Button6Click(wxCommandEvent& event);
  void Button5Click(wxCommandEvent& event);
  // Escaping and the fixed inserts.
  void Button1Click(wxCommandEvent& event);
  void MenuItem4Click(wxCommandEvent& event);
  void MenuItem5Click(wxCommandEvent& event);
  // Edit commands.
  void MenuItem1Click(wxCommandEvent& event);   // paste
  void MenuItem2Click(wxCommandEvent& event);   // copy
  void MenuItem3Click(wxCommandEvent& event);   // cut
  void MenuItem18Click(wxCommandEvent& event);  // undo
  void MenuItem19Click(wxCommandEvent& event);  // redo
  void MenuItem22Click(wxCommandEvent& event);  // select all
  // Document commands.
  void MenuItem8Click(wxCommandEvent& event);   // new
  void MenuItem11Click(wxCommandEvent& event);  // open
  void MenuItem9Click(wxCommandEvent& event);   // save
  void MenuItem10Click(wxCommandEvent& event);  // save as
  void MenuItem14Click(wxCommandEvent& event);  // clear
  void MenuItem13Click(wxCommandEvent& event);  // exit
  // Windows.
  void MenuItem23Click(wxCommandEvent& event);  // about box
  void Button2Click(wxCommandEvent& event);     // table import
  void MenuItem45Click(wxCommandEvent& event);  // code dialog
  void MenuItem39Click(wxCommandEvent& event);  // link dialog
  // File, "Кодировка": each of its items reads the page again in its encoding.
  void EncodingClick(wxCommandEvent& event);
  // The page in the browser.
  void BrowserPreviewClick(wxCommandEvent& event);
  void SidePreviewClick(wxCommandEvent& event);  // F12, the pane beside the editor
  // Search (the find bar, search/find_bar.h).
  void FindItemClick(wxCommandEvent& event);          // Ctrl+F
  void ReplaceItemClick(wxCommandEvent& event);       // Ctrl+H
  void FindNextItemClick(wxCommandEvent& event);      // Ctrl+G
  void FindPreviousItemClick(wxCommandEvent& event);  // Ctrl+Shift+G
  void GoToLineItemClick(wxCommandEvent& event);      // Ctrl+L
  // Panels.
  void ToggleBox1Click(wxCommandEvent& event);
  void ToggleBox2Change(wxCommandEvent& event);

  void FormShow(wxShowEvent& event);
  void FormClose(wxCloseEvent& event);
  // Shows a dialog of the window modally, centred over it.
  void ShowOwnedModal(wxDialog* dialog);

 private:
  void FetchControls();
  void SetToolPictures();
  void SetAccelerators();
  void BindCommands();
  void ShowPopupMenu(wxContextMenuEvent& event);
  // The encoding in the bottom bar and in the menu.
  void ShowEncoding(encoding::Encoding e);
  // Where the caret is, in the bottom bar.
  void ShowCaretPlace();
  // The encoding at the bottom bar's right end, the caret's place left of it.
  void PlaceBarLabels();

  wxStyledTextCtrl* SynEdit1;  // the raw control: others reach it through editor_ (EditorControl::Of)
  std::unique_ptr<Editor> editor_;
  std::unique_ptr<DocumentCommands> documents_;
  std::unique_ptr<PagePreview> preview_;  // its copy goes with the window
  std::unique_ptr<PreviewPaneWiring> side_preview_;
  std::unique_ptr<FindBar> find_bar_;
  std::unique_ptr<RecoveryWiring> recovery_;
  std::unique_ptr<DiskChanges> disk_changes_;  // changes other programs make to the file
  std::unique_ptr<RecentFiles> recent_files_;  // File, "Недавние файлы"
  std::unique_ptr<SpellChecking> spelling_;    // Edit, "Проверять орфографию", and the context menu's top
  std::unique_ptr<TagHelp> tag_help_;          // closing tags and the like as tags are typed
};
