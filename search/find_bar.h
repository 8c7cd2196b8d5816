#pragma once
// The find bar of the main window: a row above the tag panels with the
// pattern, the options and the messages, and a second row for replacing. It
// wires the form's controls to search/: typing searches, Enter goes on,
// Escape gives the editor back its focus. Matches are counted a slice at a
// time, so that typing never waits for a big page.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <wx/timer.h>

#include "search/editor_search.h"

class Editor;
class wxButton;
class wxIdleEvent;
class wxKeyEvent;
class wxPanel;
class wxStaticText;
class wxTextCtrl;
class wxToggleButton;
class wxWindow;

class FindBar {
 public:
  // Fetches the bar's controls from `form`, whose layout it changes when shown.
  FindBar(wxWindow* form, Editor& editor);
  ~FindBar();
  FindBar(const FindBar&) = delete;
  FindBar& operator=(const FindBar&) = delete;

  void ShowFind();      // Ctrl+F
  void ShowReplace();   // Ctrl+H
  void FindNext();      // Ctrl+G, Enter
  void FindPrevious();  // Ctrl+Shift+G, Shift+Enter
  void ReplaceOne();    // "Заменить"
  void ReplaceAll();    // "Заменить все", Ctrl+Alt+Enter
  void Close();         // Escape

  // Whether the matches of the present pattern in the present text are all
  // counted, and no search or replace is under way.
  bool Counted() const;
  // Whether a search or a replace is under way (Escape stops it).
  bool Busy() const { return job_ != nullptr; }

  // The controls, by their names in the form.
  wxPanel* Bar;
  wxTextCtrl* FindText;
  wxToggleButton *MatchCase, *WholeWord, *UseRegex, *InSelection;
  wxStaticText* FindCount;
  wxStaticText* FindMessage;
  wxPanel* ReplaceRow;
  wxTextCtrl* ReplaceText;
  wxButton* ReplaceButton;
  wxButton* ReplaceAllButton;

 private:
  void FetchControls();
  void BindHandlers();
  void Show(bool replace);
  void OnKey(wxKeyEvent& e);
  // An option switched by a click or its key; the focus stays in the field.
  void OnOption(wxToggleButton* option);
  void OnPatternChanged();  // typed, or an option changed
  void OnInSelection();
  void Find(search::Direction direction);
  // The pattern from the field and the options; false, with the reason beside
  // the field, when there is nothing to look for.
  bool Compile();
  void Report(const search::FindResult& found, search::Direction direction);
  // What a search or a replace that found nothing to do ends with (kOutcomeWords).
  void SayOutcome(search::Outcome outcome);
  void SetMessage(const std::string& text, bool failed);
  // The whole message in the room the row leaves it, on more lines when needed.
  void FitMessage();
  void Refresh();  // the count and the marks, when what they show has changed
  // Counting starts over; `wanted`: the match typed for is the first one
  // counted that starts there or later.
  void StartCount(std::size_t wanted);
  void CountSlice();
  void OnIdle(wxIdleEvent& e);  // the count's next slice
  void SelectTyped(bool counted);
  void ShowCount();
  // The part of Show after the pattern is chosen.
  void Open(bool replace);
  void MarkShown();
  // A search or a replace that goes on a slice at a time on idle, so that the
  // window answers whatever the pattern (find_bar_job.cpp).
  struct Job;
  void StartJob(std::unique_ptr<Job> job);
  void JobSlice();
  void FinishJob();
  void StopJob();
  // Runs a command of the bar; whatever it throws ends in a message beside
  // the field saying what failed, the text as it was.
  void Guarded(const char* what, const std::function<void()>& command);
  void OnFormKey(wxKeyEvent& e);  // Escape stops a search wherever the focus is

  wxWindow* form_;
  Editor& editor_;
  std::unique_ptr<search::Pattern> pattern_;
  std::size_t generation_ = 0;  // of the pattern and the scope
  search::Scope scope_;
  search::Counter counter_;
  std::size_t counted_ = SIZE_MAX;  // the revision and generation counted
  std::size_t counter_text_ = SIZE_MAX;  // the revision counter_ last walked
  std::size_t counted_generation_ = SIZE_MAX;
  bool count_pending_ = false;
  bool typed_ = false;  // a match for what was typed is still to be selected
  std::size_t marked_ = SIZE_MAX, marked_generation_ = SIZE_MAX;
  std::pair<std::size_t, std::size_t> marked_range_;
  std::unique_ptr<Job> job_;
  bool job_pending_ = false;
  wxTimer timer_;
  std::string message_;
  // The selection the user had when the bar opened, for "В выд." once the bar
  // has selected a match in its place, and the last selection the bar made.
  std::pair<std::size_t, std::size_t> opened_selection_, bar_selection_;
};
