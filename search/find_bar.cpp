#include "search/find_bar.h"

#include <algorithm>
#include <new>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/xrc/xmlres.h>

#include "platform/editor.h"
#include "platform/fit_form.h"
#include "search/find_bar_job.h"

namespace {

// How long one slice of counting may keep the window from its other events.
constexpr auto kCountSlice = std::chrono::milliseconds(20);
// How often the bar looks whether the text or the view has changed under it.
constexpr int kTickMs = 100;
// More marks than a screen can hold means a pattern that matches everything.
constexpr int kMostMarks = 5000;
// Kept free right of the message.
constexpr int kMessageMargin = 6;
// The fields' width, and the least they give up to a long message.
constexpr int kFieldWidth = 260;
constexpr int kLeastFieldWidth = 140;

// Room kept for the count, so that it and the message after it stay in place.
constexpr const char* kWidestCount = "9999 из 9999";

// What the bar says when a search or a replace finds nothing to do; a
// search or a replace that was stopped has said so already.
struct OutcomeWords {
  search::Outcome outcome;
  const char* text;
};
constexpr OutcomeWords kOutcomeWords[] = {
    {search::Outcome::kNone, "не найдено"},
    {search::Outcome::kTooComplex, "выражение слишком сложное для этого текста"},
    {search::Outcome::kEmptyMatches, "выражение находит пустые места по всему тексту: замена не выполнена"},
};

const wxColour kFailedField(255, 205, 205);
const wxColour kFailedText(176, 0, 0);

wxString Utf8(const std::string& s) { return wxString::FromUTF8(s.data(), s.size()); }

}  // namespace

FindBar::FindBar(wxWindow* form, Editor& editor) : form_(form), editor_(editor) {
  FetchControls();
  BindHandlers();
}

FindBar::~FindBar() {
  timer_.Stop();
  form_->Unbind(wxEVT_IDLE, &FindBar::OnIdle, this);
  form_->Unbind(wxEVT_CHAR_HOOK, &FindBar::OnFormKey, this);
}

void FindBar::FetchControls() {
  Bar = XRCCTRL(*form_, "FindBar", wxPanel);
  FindText = XRCCTRL(*form_, "FindText", wxTextCtrl);
  MatchCase = XRCCTRL(*form_, "MatchCase", wxToggleButton);
  WholeWord = XRCCTRL(*form_, "WholeWord", wxToggleButton);
  UseRegex = XRCCTRL(*form_, "UseRegex", wxToggleButton);
  InSelection = XRCCTRL(*form_, "InSelection", wxToggleButton);
  FindCount = XRCCTRL(*form_, "FindCount", wxStaticText);
  FindMessage = XRCCTRL(*form_, "FindMessage", wxStaticText);
  ReplaceRow = XRCCTRL(*form_, "ReplaceRow", wxPanel);
  ReplaceText = XRCCTRL(*form_, "ReplaceText", wxTextCtrl);
  ReplaceButton = XRCCTRL(*form_, "ReplaceButton", wxButton);
  ReplaceAllButton = XRCCTRL(*form_, "ReplaceAllButton", wxButton);
  // Both fields start at one place, whichever label is wider.
  fitform::OneWidth({XRCCTRL(*form_, "FindLabel", wxStaticText), XRCCTRL(*form_, "ReplaceLabel", wxStaticText)});
  // The options and the replace buttons alike: fitted to their captions, of
  // one height, no option narrower than it is high.
  for (wxToggleButton* option : {MatchCase, WholeWord, UseRegex, InSelection}) fitform::ToCaption(option);
  for (wxButton* button : {ReplaceButton, ReplaceAllButton}) fitform::ToCaption(button, MatchCase->GetMinSize().y);
  fitform::RoomFor(FindCount, Utf8(kWidestCount));
  // Its width is what the row leaves: FitMessage wraps it into that.
  FindMessage->SetMinSize(wxSize(1, -1));
}

void FindBar::BindHandlers() {
  FindText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnPatternChanged(); });
  for (wxToggleButton* option : {MatchCase, WholeWord, UseRegex, InSelection})
    option->Bind(wxEVT_TOGGLEBUTTON, [this, option](wxCommandEvent&) { OnOption(option); });
  Bar->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    form_->CallAfter([this] { FitMessage(); });
  });
  ReplaceButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ReplaceOne(); });
  ReplaceAllButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ReplaceAll(); });
  // Keys reach the bar before its controls: Enter, Escape and Tab mean the
  // same in every one of them.
  Bar->Bind(wxEVT_CHAR_HOOK, &FindBar::OnKey, this);
  timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Refresh(); });
  form_->Bind(wxEVT_IDLE, &FindBar::OnIdle, this);
  form_->Bind(wxEVT_CHAR_HOOK, &FindBar::OnFormKey, this);
}

void FindBar::OnIdle(wxIdleEvent& e) {
  e.Skip();
  // One slice each time: a search asked for first, the count after it.
  if (job_pending_) JobSlice();
  else if (count_pending_) CountSlice();
  if (count_pending_ || job_pending_) e.RequestMore();
}

void FindBar::ShowFind() { Show(false); }
void FindBar::ShowReplace() { Show(true); }

void FindBar::Show(bool replace) {
  opened_selection_ = {editor_.SelStart(), editor_.SelEnd()};
  // The selection as the pattern, when it is a piece of one line (and text:
  // bytes that are not UTF-8 cannot go into the field).
  if (!editor_.SelHasPieces() && editor_.SelEnd() > editor_.SelStart()) {
    const std::string selected = editor_.SelText();
    const wxString pattern = Utf8(selected);
    if (selected.find('\n') == std::string::npos && !pattern.empty()) FindText->ChangeValue(pattern);
  }
  Open(replace);
}

void FindBar::Open(bool replace) {
  const bool changed = !Bar->IsShown() || ReplaceRow->IsShown() != replace;
  Bar->Show();
  ReplaceRow->Show(replace);
  if (changed) form_->Layout();
  FindText->SetFocus();
  FindText->SelectAll();
  // Again once the focus has come, as GTK puts the cursor where it likes
  // then; but not over what the user has typed meanwhile.
  form_->CallAfter([this, shown = FindText->GetValue()] {
    if (FindText->GetValue() == shown) FindText->SelectAll();
  });
  OnPatternChanged();
  timer_.Start(kTickMs);
}

void FindBar::Close() {
  job_.reset();
  job_pending_ = false;
  timer_.Stop();
  editor_.ClearFound();
  Bar->Hide();
  form_->Layout();
  if (editor_.CanFocus()) editor_.SetFocus();
}

void FindBar::OnKey(wxKeyEvent& e) {
  const int key = e.GetKeyCode();
  const int mods = e.GetModifiers();
  const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
  wxWindow* focus = wxWindow::FindFocus();
  if (key == WXK_ESCAPE && mods == wxMOD_NONE) {
    if (job_) StopJob();
    else Close();
  } else if (enter && mods == (wxMOD_CONTROL | wxMOD_ALT)) {
    ReplaceAll();
  } else if (enter && mods == wxMOD_NONE && focus == ReplaceText) {
    ReplaceOne();
  } else if (enter && mods == wxMOD_NONE) {
    FindNext();
  } else if (enter && mods == wxMOD_SHIFT) {
    FindPrevious();
  } else if (key == WXK_TAB && mods == wxMOD_NONE && focus == FindText && ReplaceRow->IsShown()) {
    ReplaceText->SetFocus();
    ReplaceText->SelectAll();
  } else if (key == WXK_TAB && mods == wxMOD_SHIFT && focus == ReplaceText) {
    FindText->SetFocus();
    FindText->SelectAll();
  } else if (mods == wxMOD_ALT && (key == 'C' || key == 'W' || key == 'R' || key == 'L')) {
    wxToggleButton* option = key == 'C' ? MatchCase : key == 'W' ? WholeWord : key == 'R' ? UseRegex : InSelection;
    option->SetValue(!option->GetValue());
    OnOption(option);
  } else {
    e.Skip();
  }
}

bool FindBar::Compile() {
  const search::Options options{MatchCase->GetValue(), WholeWord->GetValue(), UseRegex->GetValue()};
  pattern_ = std::make_unique<search::Pattern>(FindText->GetValue().utf8_string(), options);
  ++generation_;
  if (FindText->IsEmpty()) {
    SetMessage("", false);
    return false;
  }
  if (!pattern_->Valid()) {
    SetMessage("ошибка в выражении: " + pattern_->Error(), true);
    return false;
  }
  return true;
}

void FindBar::OnPatternChanged() {
  // The match is found by the count, a slice at a time, so that a big page
  // never holds up the typing: on a small one it comes at once.
  job_.reset();
  typed_ = Compile();
  StartCount(editor_.SelStart() - 1);
  MarkShown();
}

void FindBar::OnOption(wxToggleButton* option) {
  // A click took the focus: typing goes on in the field, where it was.
  wxWindow* focus = wxWindow::FindFocus();
  if (focus == option || !focus) {
    long from = 0, to = 0;
    FindText->GetSelection(&from, &to);
    FindText->SetFocus();
    form_->CallAfter([this, from, to] { FindText->SetSelection(from, to); });
  }
  if (option == InSelection) OnInSelection();
  else OnPatternChanged();
}

void FindBar::OnInSelection() {
  if (InSelection->GetValue()) {
    // A match the bar selected stands in place of what the user selected.
    std::pair<std::size_t, std::size_t> range{editor_.SelStart(), editor_.SelEnd()};
    if (range == bar_selection_ && opened_selection_.second > opened_selection_.first) range = opened_selection_;
    if (range.second <= range.first) {
      InSelection->SetValue(false);
      SetMessage("нет выделенного текста", true);
      return;
    }
    scope_ = {false, range.first - 1, range.second - 1};
  } else {
    scope_ = {};
  }
  OnPatternChanged();
}

void FindBar::FindNext() { Find(search::Direction::kForward); }
void FindBar::FindPrevious() { Find(search::Direction::kBackward); }

void FindBar::Find(search::Direction direction) {
  // Nothing to look for yet: the bar asks for it.
  if (!pattern_ || FindText->IsEmpty()) {
    ShowFind();
    return;
  }
  // Ctrl+G with the bar hidden: the bar comes up to say what went wrong.
  if (!pattern_->Valid()) {
    if (!Bar->IsShown()) Open(false);
    return;
  }
  auto job = std::make_unique<Job>();
  job->direction = direction;
  job->finding.emplace(editor_, direction, scope_, true);
  StartJob(std::move(job));
}

void FindBar::ReplaceOne() {
  if (!Compile()) return;
  Guarded("не удалось заменить", [this] {
    search::ReplaceSelection(editor_, *pattern_, ReplaceText->GetValue().utf8_string(), scope_,
                             search::Clock::now() + kCountSlice);
    Find(search::Direction::kForward);
  });
}

void FindBar::ReplaceAll() {
  if (!Compile()) return;
  auto job = std::make_unique<Job>();
  const search::Match range = search::RangeOf(scope_, editor_.ContentView().size());
  job->replacing.emplace(range.from, range.to);
  job->replacement = ReplaceText->GetValue().utf8_string();
  StartJob(std::move(job));
}

void FindBar::Report(const search::FindResult& found, search::Direction direction) {
  if (found.outcome != search::Outcome::kFound) {
    SayOutcome(found.outcome);
    return;
  }
  bar_selection_ = {editor_.SelStart(), editor_.SelEnd()};
  if (!found.wrapped) SetMessage("", false);
  else if (direction == search::Direction::kForward) SetMessage("дошли до конца, продолжено с начала", false);
  else SetMessage("дошли до начала, продолжено с конца", false);
}

void FindBar::SayOutcome(search::Outcome outcome) {
  for (const OutcomeWords& w : kOutcomeWords)
    if (w.outcome == outcome) SetMessage(w.text, true);
}

void FindBar::SetMessage(const std::string& text, bool failed) {
  message_ = text;
  FindMessage->SetForegroundColour(failed ? kFailedText : wxNullColour);
  FindText->SetBackgroundColour(failed ? kFailedField : wxNullColour);
  FindText->Refresh();
  FitMessage();
}

void FindBar::FitMessage() {
  const wxString text = Utf8(message_);
  FindMessage->SetLabel(text);
  FindMessage->SetToolTip(text);
  // The room with the fields at their full width; what more the message
  // needs comes from them, down to their least width; past that it wraps.
  const int full = FindText->FromDIP(kFieldWidth);
  const int room =
      Bar->GetClientSize().x - FindMessage->GetPosition().x - kMessageMargin + FindText->GetSize().x - full;
  const int need = FindMessage->GetTextExtent(text).x;
  const int field = std::clamp(full - (need - room), FindText->FromDIP(kLeastFieldWidth), full);
  const int width = room + full - field;
  if (width > 0 && need > width) FindMessage->Wrap(width);
  const wxSize wanted(1, FindMessage->GetBestSize().y);
  if (FindMessage->GetMinSize() == wanted && FindText->GetMinSize().x == field) return;
  FindMessage->SetMinSize(wanted);
  for (wxTextCtrl* f : {FindText, ReplaceText}) f->SetMinSize(wxSize(field, -1));
  form_->Layout();
}

void FindBar::Refresh() {
  if (!Bar->IsShown()) return;
  if (counted_ != editor_.Revision() || counted_generation_ != generation_) {
    typed_ = false;
    StartCount(SIZE_MAX);
  } else {
    ShowCount();
  }
  MarkShown();
}

void FindBar::StartCount(std::size_t wanted) {
  counted_ = editor_.Revision();
  counted_generation_ = generation_;
  FindCount->SetLabel("");
  if (!pattern_ || !pattern_->Valid()) return;
  const search::Match range = search::RangeOf(scope_, editor_.ContentView().size());
  // A new pattern over the same text (typed a letter at a time) does not read
  // the whole text again to tell whether it is UTF-8.
  counter_.Start(range.from, range.to, wanted, counter_text_ == editor_.Revision());
  counter_text_ = editor_.Revision();
  if (!count_pending_) CountSlice();
}

void FindBar::CountSlice() {
  count_pending_ = false;
  if (!pattern_ || counted_ != editor_.Revision() || counted_generation_ != generation_) return;
  const bool counted = counter_.Run(*pattern_, editor_.ContentView(), kCountSlice);
  if (typed_) SelectTyped(counted);
  if (!counted) {
    // The rest when the window is idle again, a slice each time, so that the
    // keys typed meanwhile come first. (Calls queued with CallAfter would all
    // run in one go: the window handles every such call before anything else.)
    count_pending_ = true;
    wxWakeUpIdle();
    return;
  }
  ShowCount();
}

void FindBar::SelectTyped(bool counted) {
  search::FindResult found;
  if (counter_.Wanted()) {
    found.match = *counter_.Wanted();
  } else if (!counted) {
    return;  // not reached yet
  } else if (counter_.First()) {
    found.match = *counter_.First();
    found.wrapped = true;
  }
  typed_ = false;
  if (counter_.Wanted() || counter_.First()) {
    found.outcome = search::Outcome::kFound;
    search::SelectMatch(editor_, found.match);
  } else if (counter_.TooComplex()) {
    found.outcome = search::Outcome::kTooComplex;
  }
  Report(found, search::Direction::kForward);
  MarkShown();
}

bool FindBar::Counted() const {
  return !job_ && counter_.Done() && counted_ == editor_.Revision() && counted_generation_ == generation_;
}

void FindBar::ShowCount() {
  if (!counter_.Done() || !pattern_ || !pattern_->Valid()) return;
  std::string text;
  if (counter_.TooComplex()) {
    text = "";
  } else if (counter_.Count() > 0) {
    const std::size_t place = counter_.Ordinal(editor_.SelStart() - 1);
    const std::string total = std::to_string(counter_.Count());
    text = place > 0 ? std::to_string(place) + " из " + total : "всего " + total;
  }
  if (FindCount->GetLabel() != Utf8(text)) {
    FindCount->SetLabel(Utf8(text));
    // The room kept for the count grows only for a count wider than kWidestCount.
    fitform::RoomFor(FindCount, Utf8(text));
    Bar->Layout();
  }
}

void FindBar::MarkShown() {
  const std::pair<std::size_t, std::size_t> shown = editor_.ShownRange();
  if (marked_ == editor_.Revision() && marked_generation_ == generation_ && marked_range_ == shown) return;
  marked_ = editor_.Revision();
  marked_generation_ = generation_;
  marked_range_ = shown;
  editor_.ClearFound();
  if (!pattern_ || !pattern_->Valid()) return;
  const std::string_view text = editor_.ContentView();
  const search::Match scope = search::RangeOf(scope_, text.size());
  const std::size_t to = std::min(scope.to, shown.second - 1);
  // What a screen shows, within the time of a slice: a pattern that takes
  // longer leaves the rest unmarked.
  search::Walk walk(std::max(scope.from, shown.first - 1), to);
  int marks = 0;
  walk.Each(*pattern_, text, search::Clock::now() + kCountSlice, [&](const search::Match& m) {
    if (m.to > m.from) editor_.MarkFound(m.from + 1, m.to + 1);
    return ++marks < kMostMarks;
  });
}
