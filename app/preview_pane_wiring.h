#pragma once
// File, "Просмотр рядом" (F12): the preview pane (preview/preview_pane.h)
// right of the editor, past a sash, hidden at start. Its engine is started
// the first time the pane is shown; from then on the pane follows the text,
// about 300 ms after it stops changing, and the caret, as it goes to another
// line. Whether it is shown and its width are kept between runs
// (app/settings.h). Showing it and what it shows never take the focus from
// the editor.
#include <cstddef>
#include <cstdint>
#include <wx/timer.h>

class DocumentCommands;
class Editor;
class PagePreview;
class PreviewPane;
class wxFrame;
class wxSplitterWindow;

class PreviewPaneWiring {
 public:
  static constexpr int kQuietMs = 300;  // from the last change to the refresh

  // The splitter and the menu item are the frame's, from its form.
  PreviewPaneWiring(wxFrame* frame, Editor& editor, DocumentCommands& documents, PagePreview& copy);
  ~PreviewPaneWiring();
  PreviewPaneWiring(const PreviewPaneWiring&) = delete;
  PreviewPaneWiring& operator=(const PreviewPaneWiring&) = delete;

  // F12: shows the pane, or hides it.
  void Toggle();
  bool Shown() const;
  // The editor's caret moved or its text changed.
  void EditorChanged();
  // The pane, made the first time it is shown.
  PreviewPane* Pane() const { return pane_; }

  // Keys under which the settings keep the pane.
  static constexpr const char* kShownKey = "PreviewShown";
  static constexpr const char* kWidthKey = "PreviewWidth";

 private:
  void Show();
  void Hide();
  void ShowPage();
  void CheckMenu();

  wxFrame* frame_;
  wxSplitterWindow* splitter_;
  Editor& editor_;
  DocumentCommands& documents_;
  PagePreview& copy_;
  PreviewPane* pane_ = nullptr;
  wxTimer timer_;
  std::size_t revision_ = SIZE_MAX;  // the text's revision the pane shows
  std::size_t line_ = 0;             // the caret's line the pane was last shown
};
