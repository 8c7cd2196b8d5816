#include "platform/editor_tags.h"

#include <algorithm>
#include <utility>
#include <wx/stc/stc.h>

#include "platform/editor_control.h"
#include "platform/editor_internal.h"

using editorimpl::ToPos;

namespace {

// Ours, beside the find highlight's 8.
constexpr int kPairIndicator = 10;
constexpr int kUnpairedIndicator = 11;
// Between the items of a completion list: a character no item holds.
constexpr char kListSeparator = '\x1f';
constexpr char kListTypeSeparator = '\x1e';

}  // namespace

EditorTags::EditorTags(Editor& editor) : ctrl_(EditorControl::Of(editor)) {
  SetupIndicators();
  ctrl_->Bind(wxEVT_STC_CHARADDED, &EditorTags::OnCharAdded, this);
  ctrl_->Bind(wxEVT_CHAR, &EditorTags::OnChar, this);
  ctrl_->Bind(wxEVT_KEY_DOWN, &EditorTags::OnKeyDown, this);
  ctrl_->Bind(wxEVT_STC_UPDATEUI, &EditorTags::OnUpdateUi, this);
  ctrl_->Bind(wxEVT_STC_AUTOCOMP_SELECTION, &EditorTags::OnListSelection, this);
}

EditorTags::~EditorTags() {
  ctrl_->Unbind(wxEVT_STC_CHARADDED, &EditorTags::OnCharAdded, this);
  ctrl_->Unbind(wxEVT_CHAR, &EditorTags::OnChar, this);
  ctrl_->Unbind(wxEVT_KEY_DOWN, &EditorTags::OnKeyDown, this);
  ctrl_->Unbind(wxEVT_STC_UPDATEUI, &EditorTags::OnUpdateUi, this);
  ctrl_->Unbind(wxEVT_STC_AUTOCOMP_SELECTION, &EditorTags::OnListSelection, this);
}

void EditorTags::SetupIndicators() {
  ctrl_->IndicatorSetStyle(kPairIndicator, wxSTC_INDIC_ROUNDBOX);
  ctrl_->IndicatorSetForeground(kPairIndicator, wxColour(0, 120, 215));
  ctrl_->IndicatorSetAlpha(kPairIndicator, 60);
  ctrl_->IndicatorSetUnder(kPairIndicator, true);
  ctrl_->IndicatorSetStyle(kUnpairedIndicator, wxSTC_INDIC_ROUNDBOX);
  ctrl_->IndicatorSetForeground(kUnpairedIndicator, wxColour(220, 0, 0));
  ctrl_->IndicatorSetAlpha(kUnpairedIndicator, 80);
  ctrl_->IndicatorSetUnder(kUnpairedIndicator, true);
}

// Only the keyboard's characters come here: the control tells of them
// alone, not of its paste, drop, undo or redo, nor of text put in by calls.
void EditorTags::OnCharAdded(wxStyledTextEvent& e) {
  e.Skip();
  if (typed_) typed_(e.GetKey());
}

namespace {

// A key that types a character, as the control takes it: Ctrl or Alt alone
// make it a command (both together are AltGr).
bool TypesCharacter(const wxKeyEvent& e) {
  const bool ctrl = e.ControlDown(), alt = e.AltDown();
  if (ctrl != alt) return false;
  const wxChar ch = e.GetUnicodeKey();
  return ch != WXK_NONE && ch >= 32 && ch != WXK_DELETE;
}

}  // namespace

// Bound here, these run before the control's own key handlers.
void EditorTags::OnChar(wxKeyEvent& e) {
  if (typing_ && TypesCharacter(e) && !ctrl_->GetReadOnly() && typing_(static_cast<int>(e.GetUnicodeKey()))) return;
  e.Skip();
}

void EditorTags::OnKeyDown(wxKeyEvent& e) {
  if (key_) {
    const bool plain = !e.ControlDown() && !e.AltDown() && !e.ShiftDown();
    const Key key = e.GetKeyCode() == WXK_BACK && plain ? Key::kBackspace
                    : TypesCharacter(e)                  ? Key::kCharacter
                                                         : Key::kOther;
    const int code = e.GetKeyCode();
    const bool modifier_only = code == WXK_SHIFT || code == WXK_CONTROL || code == WXK_ALT || code == WXK_RAW_CONTROL;
    if (!modifier_only && key_(key)) return;
  }
  e.Skip();
}

void EditorTags::OnUpdateUi(wxStyledTextEvent& e) {
  e.Skip();
  if (moved_ && (e.GetUpdated() & (wxSTC_UPDATE_CONTENT | wxSTC_UPDATE_SELECTION))) moved_();
}

void EditorTags::OnListSelection(wxStyledTextEvent& e) {
  // Cancelled here, the list puts nothing in: the listener does.
  const wxString chosen = e.GetText();  // held: its UTF-8 form points into it
  const wxScopedCharBuffer utf8 = chosen.utf8_str();
  const std::string item(utf8.data(), utf8.length());
  ctrl_->AutoCompCancel();
  if (chosen_) chosen_(item, list_start_);
}

std::size_t EditorTags::Length() const { return static_cast<std::size_t>(ctrl_->GetLength()); }

std::size_t EditorTags::Caret() const { return static_cast<std::size_t>(ctrl_->GetCurrentPos()); }

bool EditorTags::PlainCaret() const {
  return !editorimpl::SeveralRanges(ctrl_) && ctrl_->GetSelectionStart() == ctrl_->GetSelectionEnd();
}

std::string_view EditorTags::Bytes(std::size_t from, std::size_t to) const {
  to = std::min(to, Length());
  if (to <= from) return {};
  return std::string_view(ctrl_->GetRangePointer(ToPos(from), ToPos(to - from)), to - from);
}

void EditorTags::SetCaret(std::size_t pos) { ctrl_->GotoPos(ToPos(pos)); }

void EditorTags::TypeAtCaret(std::string_view text) {
  ctrl_->AddTextRaw(text.data(), ToPos(text.size()));
}

void EditorTags::InsertAtCaret(std::string_view text, bool caret_after) {
  const int caret = ctrl_->GetCurrentPos();
  ctrl_->BeginUndoAction();  // a step of its own: the first Undo takes back only this
  ctrl_->SetTargetRange(caret, caret);
  ctrl_->ReplaceTargetRaw(text.data(), ToPos(text.size()));
  ctrl_->EndUndoAction();
  if (caret_after) ctrl_->GotoPos(caret + ctrl_->GetTargetEnd() - ctrl_->GetTargetStart());
  else ctrl_->GotoPos(caret);
}

void EditorTags::DeleteAfterCaret(std::size_t count) {
  const int caret = ctrl_->GetCurrentPos();
  ctrl_->DeleteRange(caret, std::min(ToPos(count), ctrl_->GetLength() - caret));
}

void EditorTags::ReplaceBeforeCaret(std::size_t from, std::string_view text, std::size_t caret_in_text) {
  const int caret = ctrl_->GetCurrentPos();
  ctrl_->BeginUndoAction();
  ctrl_->SetTargetRange(ToPos(from), caret);
  ctrl_->ReplaceTargetRaw(text.data(), ToPos(text.size()));
  ctrl_->EndUndoAction();
  ctrl_->GotoPos(ToPos(from + std::min(caret_in_text, text.size())));
}

void EditorTags::MarkPair(std::size_t from, std::size_t to, std::size_t partner_from, std::size_t partner_to) {
  SetMarks(kPairIndicator, {{ToPos(from), ToPos(to)}, {ToPos(partner_from), ToPos(partner_to)}});
}

void EditorTags::MarkUnpaired(std::size_t from, std::size_t to) {
  SetMarks(kUnpairedIndicator, {{ToPos(from), ToPos(to)}});
}

void EditorTags::ClearMarks() {
  if (marked_) SetMarks(kPairIndicator, {});
}

namespace {

using Runs = std::vector<std::pair<int, int>>;

// The stretches `indicator` covers now: the marks move with the text.
Runs MarkedRuns(wxStyledTextCtrl* c, int indicator) {
  Runs runs;
  const int length = c->GetLength();
  for (int pos = 0; pos < length;) {
    const int end = c->IndicatorEnd(indicator, pos);
    if (end <= pos) break;
    if (c->IndicatorValueAt(indicator, pos)) runs.emplace_back(pos, end);
    pos = end;
  }
  return runs;
}

// Sorted, the ones that touch made one, as the control keeps them.
Runs Joined(Runs runs) {
  std::sort(runs.begin(), runs.end());
  Runs joined;
  for (const auto& r : runs) {
    if (r.second <= r.first) continue;
    if (!joined.empty() && r.first <= joined.back().second)
      joined.back().second = std::max(joined.back().second, r.second);
    else joined.push_back(r);
  }
  return joined;
}

}  // namespace

// Each mark set or cleared has the control repaint what it covers, and while
// the control paints (the caret's news come then) a change outside the part
// painted has it start over with the whole window: only what differs changes.
void EditorTags::SetMarks(int indicator, const std::vector<std::pair<int, int>>& ranges) {
  const Runs wanted = Joined(ranges);
  for (int each : {kPairIndicator, kUnpairedIndicator}) {
    const Runs now = MarkedRuns(ctrl_, each);
    const Runs& want = each == indicator ? wanted : Runs();
    if (now == want) continue;
    ctrl_->SetIndicatorCurrent(each);
    for (const auto& r : now)
      if (!std::binary_search(want.begin(), want.end(), r)) ctrl_->IndicatorClearRange(r.first, r.second - r.first);
    for (const auto& r : want)
      if (!std::binary_search(now.begin(), now.end(), r)) ctrl_->IndicatorFillRange(r.first, r.second - r.first);
  }
  marked_ = !wanted.empty();
}

void EditorTags::ShowList(std::size_t word_start, const std::vector<std::string>& items, bool ignore_case) {
  if (items.empty()) {
    CloseList();
    return;
  }
  std::string joined;
  for (const std::string& item : items) {
    if (!joined.empty()) joined.push_back(kListSeparator);
    joined += item;
  }
  // Shown anew, the list is a new window, laid out and drawn, and the text
  // under the old one drawn again: the same items stay as they are, the
  // control moving the choice as typing goes on.
  if (ctrl_->AutoCompActive() && word_start == list_start_ && ignore_case == list_ignore_case_ && joined == list_items_)
    return;
  list_items_ = joined;
  list_ignore_case_ = ignore_case;
  ctrl_->AutoCompSetSeparator(kListSeparator);
  ctrl_->AutoCompSetTypeSeparator(kListTypeSeparator);
  ctrl_->AutoCompSetIgnoreCase(ignore_case);
  ctrl_->AutoCompSetAutoHide(true);
  ctrl_->AutoCompSetDropRestOfWord(false);
  ctrl_->AutoCompSetMaxHeight(10);
  list_start_ = word_start;
  ctrl_->AutoCompShow(ToPos(Caret() - word_start), wxString::FromUTF8(joined.data(), joined.size()));
}

void EditorTags::CloseList() {
  if (ctrl_->AutoCompActive()) ctrl_->AutoCompCancel();
}

bool EditorTags::ListShown() const { return ctrl_->AutoCompActive(); }
