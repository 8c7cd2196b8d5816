#pragma once
// "Просмотр рядом": the page as it stands in the editor, in a browser engine
// beside it. The pane shows the copy "Просмотр в браузере" writes
// (preview/page_preview.h), with the source line of each element marked in it,
// so that the element the caret is in can be brought into view. It asks the
// engine for nothing it would wait for or hear back from: the engine is made
// in steps of their own after the pane shows, a load runs on its own, a change
// that comes while one is under way waits for its end, and the caret's line
// goes in the copy's address (preview/base.h).
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <wx/panel.h>

#include "preview/page_preview.h"

class wxIdleEvent;
class wxStaticText;
class wxWebView;
class wxWebViewEvent;
namespace preview {
class ProcessWatch;
}

class PreviewPane : public wxPanel {
 public:
  // The pane says kStarting until the engine is made, which happens after,
  // from the event loop, so that the window answers meanwhile; when it
  // cannot be, the pane says kNoEngine instead.
  PreviewPane(wxWindow* parent, PagePreview& copy);
  ~PreviewPane() override;

  // Shows the page (the bytes Save would write, in `charset`; none for raw
  // bytes) saved at `page_path` (empty for an unnamed page): the copy is
  // written and loaded, or, when it is shown already, reloaded where it is
  // scrolled to. The old page stays up until the new one is drawn.
  void ShowPage(const PagePreview::Page& page, const std::string& page_path, const std::string& charset);
  // Brings the element whose start tag is on the page's `line` (from 1), or
  // the last one before it, into view, when it is not in view already.
  void ShowLine(std::size_t line);

  // The engine, or null before it is made and when it could not be.
  wxWebView* View() const { return view_; }
  // The line shown in place of the page, or empty while the page is shown.
  std::string Said() const;
  // Told each time the page shown has been loaded, for tests.
  void OnLoaded(std::function<void()> listener) { loaded_listener_ = std::move(listener); }

  // The engine for tests that show what the pane does without one: `make`
  // returns null as an engine that cannot start would. Empty for the real one.
  using EngineMaker = std::function<wxWebView*(wxWindow* parent)>;
  static void SetEngineMaker(EngineMaker make);

  static const char* const kStarting;  // until the engine is made
  static const char* const kNoEngine;  // the engine cannot start
  static const char* const kEnded;     // the engine's process keeps ending
  // The engine's process ending again this soon after the last time is not
  // started again until the page changes or the pane is shown anew.
  static constexpr std::chrono::seconds kEndedAgain{30};

 private:
  enum class Engine { Starting, Failed, Made };

  void NextPart(wxIdleEvent& event);
  void MakeEngine();
  void Loaded(wxWebViewEvent& event);
  void LoadCopy();
  void ProcessEnded();
  void Say(const char* line);

  PagePreview& copy_;
  wxStaticText* message_ = nullptr;
  wxWindow* holder_ = nullptr;  // holds the engine, hidden until it is shown
  wxWebView* view_ = nullptr;
  std::unique_ptr<preview::ProcessWatch> watch_;
  Engine engine_ = Engine::Starting;
  int part_ = 0;  // the next part of the engine to prepare
  std::string url_;       // the copy's address
  bool written_ = false;  // the copy has been written
  bool loading_ = false;  // a load of the copy under way
  bool shown_ = false;    // the copy has been loaded at least once
  bool again_ = false;    // the page changed while it was loading
  bool given_up_ = false;  // the engine's process ended again soon: kEnded is said
  std::size_t line_ = 0;  // the line to show once the load is done; 0 for none
  std::optional<std::chrono::steady_clock::time_point> ended_;  // the process last ended
  std::function<void()> loaded_listener_;
};
