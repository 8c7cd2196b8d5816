// Support for finding text: showing and marking matches, replacing them.
#include "platform/editor.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>
#include <wx/stc/stc.h>

#include "platform/editor_internal.h"
#include "platform/editor_toolkit.h"

using editorimpl::Clamped;
using editorimpl::HeldNotifications;
using editorimpl::MakeRoomFor;
using editorimpl::ToPos;

namespace {
// Our own indicator for found text; the ones below 8 belong to the lexers.
constexpr int kFoundIndicator = 8;
}  // namespace

void Editor::ShowSelection(std::size_t from, std::size_t to) {
  const int a = ToPos(PosOf(from)), b = ToPos(PosOf(to));
  for (int line = ctrl_->LineFromPosition(a); line <= ctrl_->LineFromPosition(b); ++line) ctrl_->EnsureVisible(line);
  ctrl_->SetSelection(a, b);
  // A match off the screen comes to its middle, as in other editors; one on
  // it stays where it is.
  const int shown = ctrl_->VisibleFromDocLine(ctrl_->LineFromPosition(a));
  const int top = ctrl_->GetFirstVisibleLine();
  if (shown < top || shown >= top + ctrl_->LinesOnScreen())
    ctrl_->SetFirstVisibleLine(std::max(0, shown - ctrl_->LinesOnScreen() / 2));
  ctrl_->ScrollRange(b, a);
}

std::pair<std::size_t, std::size_t> Editor::ShownRange() const {
  const int first = ctrl_->DocLineFromVisible(ctrl_->GetFirstVisibleLine());
  const int last = ctrl_->DocLineFromVisible(ctrl_->GetFirstVisibleLine() + ctrl_->LinesOnScreen());
  return {static_cast<std::size_t>(ctrl_->PositionFromLine(first)) + 1,
          static_cast<std::size_t>(ctrl_->GetLineEndPosition(std::min(last, ctrl_->GetLineCount() - 1))) + 1};
}

namespace editorimpl {

void SetupFoundMarks(wxStyledTextCtrl* c) {
  if (c->IndicatorGetStyle(kFoundIndicator) == wxSTC_INDIC_ROUNDBOX) return;
  c->IndicatorSetStyle(kFoundIndicator, wxSTC_INDIC_ROUNDBOX);
  c->IndicatorSetForeground(kFoundIndicator, wxColour(255, 170, 0));
  c->IndicatorSetAlpha(kFoundIndicator, 90);
  c->IndicatorSetUnder(kFoundIndicator, true);
}

}  // namespace editorimpl

void Editor::MarkFound(std::size_t from, std::size_t to) {
  editorimpl::SetupFoundMarks(ctrl_);
  ctrl_->SetIndicatorCurrent(kFoundIndicator);
  ctrl_->IndicatorFillRange(ToPos(PosOf(from)), ToPos(PosOf(to) - PosOf(from)));
}

void Editor::ClearFound() {
  ctrl_->SetIndicatorCurrent(kFoundIndicator);
  ctrl_->IndicatorClearRange(0, ctrl_->GetLength());
}

void Editor::GoToLine(std::size_t line) {
  if (line < 1 || line > LineCount()) return;
  const int l = ToPos(line - 1);
  ctrl_->EnsureVisible(l);
  ctrl_->GotoLine(l);
  ctrl_->VerticalCentreCaret();
}

void Editor::ReplaceBytes(std::size_t from, std::size_t to, std::string_view text) {
  if (!breaks_.empty()) return;  // read-only
  const std::size_t a = PosOf(from), b = std::max(a, PosOf(to));
  MakeRoomFor(ctrl_, text, ctrl_->GetUndoCollection());
  UndoGroup group(*this);
  ReplaceRange(a, b, text);
}

void Editor::ReplaceEach(const std::vector<Edit>& edits) {
  if (!breaks_.empty() || edits.empty()) return;  // read-only
  const std::size_t length = static_cast<std::size_t>(ctrl_->GetLength());
  // An edit's stretch as positions in the text as it is now.
  const auto stretch = [length](const Edit& e) {
    const std::size_t a = Clamped(e.from, length);
    return std::make_pair(a, std::max(a, Clamped(e.to, length)));
  };
  // Room for the text at its longest on the way, made before the first change
  // (the filter may make a little more of it): growing the control's buffer
  // copies the whole text, so it is not grown when the text only shrinks.
  long long growth = 0, most = 0;
  for (const Edit& e : edits) {
    const auto [a, b] = stretch(e);
    growth += static_cast<long long>(e.text.size()) - static_cast<long long>(b - a);
    most = std::max(most, growth);
  }
  if (most > 0) ctrl_->Allocate(ToPos(length + static_cast<std::size_t>(most)));
  UndoGroup group(*this);
  {
    // Without a notification for each change (two for each of what may be
    // 200,000 matches): the revision and the change bar are brought up to
    // date here instead.
    const HeldNotifications held(ctrl_);
    editortoolkit::WithSteadySize(ctrl_, [&] {
      // From the first on, each moved by what the ones before it grew: the
      // control moves its line starts along with the changes, far quicker
      // forwards than backwards, and an undo then ends at the first change.
      long long shift = 0;
      for (const Edit& e : edits) {
        const auto [a, b] = stretch(e);
        const std::size_t at = static_cast<std::size_t>(static_cast<long long>(a) + shift);
        const std::size_t put = ReplaceRange(at, at + (b - a), e.text);
        if (mark_changed_lines_)
          mark_changed_lines_(ctrl_->LineFromPosition(ToPos(at)), ctrl_->LineFromPosition(ToPos(at + put)));
        shift += static_cast<long long>(put) - static_cast<long long>(b - a);
      }
    });
  }
  ++revision_;
  no_lines_ = false;
  if (memo_) FitWrap(static_cast<std::size_t>(ctrl_->GetLength()));
}
