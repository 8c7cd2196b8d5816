#pragma once
// "Просмотр рядом": the page as it stands in the editor, in a browser engine
// beside it. The pane shows the copy "Просмотр в браузере" writes
// (preview/page_preview.h), with the source line of each element marked in it,
// so that the element the caret is in can be brought into view. It asks the
// engine for nothing it would wait for or hear back from: a load runs on its
// own, a change that comes while one is under way waits for its end, and the
// caret's line goes in the copy's address (preview/base.h).
#include <cstddef>
#include <functional>
#include <string>
#include <wx/panel.h>

#include "preview/page_preview.h"

class wxStaticText;
class wxWebView;
class wxWebViewEvent;

class PreviewPane : public wxPanel {
 public:
  // The engine is started here, inside `parent`; when it cannot be, the pane
  // says so in one line instead.
  PreviewPane(wxWindow* parent, PagePreview& copy);

  // Shows the page (the bytes Save would write, in `charset`; none for raw
  // bytes) saved at `page_path` (empty for an unnamed page): the copy is
  // written and loaded, or, when it is shown already, reloaded where it is
  // scrolled to. The old page stays up until the new one is drawn.
  void ShowPage(const PagePreview::Page& page, const std::string& page_path, const std::string& charset);
  // Brings the element whose start tag is on the page's `line` (from 1), or
  // the last one before it, into view, when it is not in view already.
  void ShowLine(std::size_t line);

  // The engine, or null when it could not be started.
  wxWebView* View() const { return view_; }
  // Told each time the page shown has been loaded, for tests.
  void OnLoaded(std::function<void()> listener) { loaded_listener_ = std::move(listener); }

  // The engine for tests that show what the pane does without one: `make`
  // returns null as an engine that cannot start would. Empty for the real one.
  using EngineMaker = std::function<wxWebView*(wxWindow* parent)>;
  static void SetEngineMaker(EngineMaker make);

  // The line shown in place of the page when the engine cannot start.
  static const char* const kNoEngine;

 private:
  void Loaded(wxWebViewEvent& event);
  void LoadCopy();
  void SayNoEngine();

  PagePreview& copy_;
  wxWebView* view_ = nullptr;
  wxStaticText* message_ = nullptr;
  std::string url_;       // the copy's address
  bool loading_ = false;  // a load of the copy under way
  bool shown_ = false;    // the copy has been loaded at least once
  bool again_ = false;    // the page changed while it was loading
  std::size_t line_ = 0;  // the line to show once the load is done; 0 for none
  std::function<void()> loaded_listener_;
};
