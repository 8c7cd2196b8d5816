// The core of the editor: the text, its lines and its undo history.
#include "platform/editor.h"

#include <algorithm>
#include <climits>
#include <string>
#include <wx/stc/stc.h>

#include "encoding/encoding.h"
#include "platform/editor_internal.h"
#include "platform/editor_toolkit.h"

using editorimpl::Clamped;
using editorimpl::HeldNotifications;
using editorimpl::MakeRoomFor;
using editorimpl::RangeText;
using editorimpl::SeveralRanges;
using editorimpl::ToPos;

namespace {
// The undo mark around a Rewrite's text, ours: the program's own are 0 and up.
constexpr int kRewriteMark = -1;
}  // namespace

namespace editorimpl {

void MakeRoomFor(wxStyledTextCtrl* c, std::string_view text, bool with_undo) {
  // The text and its colours, reserved for good, with room to spare: the
  // control grows a buffer that is exactly full to twice its size, and the
  // first key typed would then touch all of it.
  c->Allocate(ToPos(std::min<std::size_t>(text.size() + text.size() / 32 + 65536, INT_MAX)));
  // What the change itself allocates: a few numbers for each line (where it
  // starts, its fold level and state), copied as they grow, and with undo a
  // copy of the old text and of the new. Asked for and given back at once.
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  std::size_t more = 4 * sizeof(int) * lines;
  if (with_undo) more += text.size() + static_cast<std::size_t>(c->GetLength());
  ::operator delete(::operator new(more));
}

}  // namespace editorimpl

Editor::Editor(wxStyledTextCtrl* control) : ctrl_(control) {
  // The control holds LF-only text: line ends of other kinds are turned into
  // LF when a file is read, and new ones typed or pasted become LF.
  ctrl_->SetEOLMode(wxSTC_EOL_LF);
  // Only the changes something here listens to: text in and out (the revision,
  // the change bar), the undo marks and the check of what goes in. The rest
  // (markers, styles, fold levels, the "before" ones) would come by the
  // thousand in a Replace all. Undo and redo come as flags of these.
  ctrl_->SetModEventMask(wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT | wxSTC_MOD_CONTAINER | wxSTC_MOD_INSERTCHECK);
  ctrl_->Bind(wxEVT_STC_MODIFIED, &Editor::OnModifiedEvent, this);
  ctrl_->Bind(wxEVT_STC_CHANGE, &Editor::OnChangeEvent, this);
  ctrl_->Bind(wxEVT_KEY_DOWN, &Editor::OnKeyDown, this);
  ctrl_->Bind(wxEVT_STC_UPDATEUI, &Editor::OnUpdateUi, this);
  editorimpl::SetupFoundMarks(ctrl_);
}

Editor::~Editor() {
  // The control may outlive this object by a little while its window closes.
  ctrl_->Unbind(wxEVT_STC_MODIFIED, &Editor::OnModifiedEvent, this);
  ctrl_->Unbind(wxEVT_STC_CHANGE, &Editor::OnChangeEvent, this);
  ctrl_->Unbind(wxEVT_KEY_DOWN, &Editor::OnKeyDown, this);
  ctrl_->Unbind(wxEVT_STC_UPDATEUI, &Editor::OnUpdateUi, this);
}

void Editor::OnModifiedEvent(wxStyledTextEvent& e) {
  // The change events stay with the control: nothing above it listens, and
  // each would search the window's many handlers on its way up, for every
  // change of a Replace all. The control's other handlers still run.
  e.StopPropagation();
  const int type = e.GetModificationType();
  if (type & wxSTC_MOD_INSERTCHECK) {
    OnInsertCheck(e);
    e.Skip();
    return;
  }
  OnModified(type);
  if ((type & wxSTC_MOD_CONTAINER) && (type & (wxSTC_PERFORMED_UNDO | wxSTC_PERFORMED_REDO))) {
    if (e.GetToken() == kRewriteMark) {
      // A Rewrite's text lies between two of these, whichever way it is
      // gone through: the marks are taken at the first and put back at the
      // second, over what the change bar made of the text's replacement.
      if (!keeping_marks_) kept_marks_ = LineMarks();
      else SetLineMarks(kept_marks_);
      keeping_marks_ = !keeping_marks_;
      if (!keeping_marks_) std::vector<std::pair<int, int>>().swap(kept_marks_);
    } else if (undo_mark_handler_) {
      undo_mark_handler_(e.GetToken(), (type & wxSTC_PERFORMED_UNDO) != 0);
    }
  }
  e.Skip();
}

void Editor::OnUpdateUi(wxStyledTextEvent& e) {
  if (caret_listener_ && (e.GetUpdated() & (wxSTC_UPDATE_CONTENT | wxSTC_UPDATE_SELECTION))) caret_listener_();
  e.Skip();
}

std::vector<std::pair<int, int>> Editor::LineMarks() const {
  std::vector<std::pair<int, int>> marks;
  for (int line = ctrl_->MarkerNext(0, -1); line >= 0; line = ctrl_->MarkerNext(line + 1, -1))
    marks.emplace_back(line, ctrl_->MarkerGet(line));
  return marks;
}

void Editor::SetLineMarks(const std::vector<std::pair<int, int>>& marks) {
  ctrl_->MarkerDeleteAll(-1);
  for (const auto& [line, set] : marks) ctrl_->MarkerAddSet(line, set);
}

std::size_t Editor::CharsBetween(int from, int to) const {
  if (to <= from) return 0;
  // In place: the range is made contiguous, nothing is copied.
  return encoding::CountChars(std::string_view(ctrl_->GetRangePointer(from, to - from), to - from));
}

Editor::CaretPlace Editor::Place() {
  const int caret = ctrl_->GetCurrentPos();
  const int line = ctrl_->LineFromPosition(caret);
  const int line_start = ctrl_->PositionFromLine(line);
  const std::size_t column = encoding::CountColumns(
      std::string_view(ctrl_->GetRangePointer(line_start, caret - line_start), caret - line_start),
      static_cast<std::size_t>(ctrl_->GetTabWidth()));
  std::size_t selected = 0;
  if (SeveralRanges(ctrl_)) {
    counted_ = {};
    for (int i = 0; i < ctrl_->GetSelections(); ++i)
      selected += CharsBetween(ctrl_->GetSelectionNStart(i), ctrl_->GetSelectionNEnd(i));
  } else {
    const int from = ctrl_->GetSelectionStart(), to = ctrl_->GetSelectionEnd();
    // Shift and an arrow move one end of it: only the stretch between the
    // old end and the new is counted.
    CountedSelection now{revision_, from, to, 0};
    if (counted_.revision != revision_ || (counted_.from != from && counted_.to != to)) {
      now.chars = CharsBetween(from, to);
    } else if (counted_.from == from) {
      now.chars = to >= counted_.to ? counted_.chars + CharsBetween(counted_.to, to)
                                    : counted_.chars - CharsBetween(to, counted_.to);
    } else {
      now.chars = from <= counted_.from ? counted_.chars + CharsBetween(from, counted_.from)
                                        : counted_.chars - CharsBetween(counted_.from, from);
    }
    counted_ = now;
    selected = now.chars;
  }
  return {static_cast<std::size_t>(line) + 1, column + 1, selected};
}

void Editor::OnChangeEvent(wxStyledTextEvent& e) {
  e.StopPropagation();  // as OnModifiedEvent
  e.Skip();
}

void Editor::OnModified(int modification_type) {
  if (modification_type & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)) ++revision_;
  if (!(modification_type & wxSTC_MOD_INSERTTEXT)) return;
  no_lines_ = false;
  if (memo_) FitWrap(static_cast<std::size_t>(ctrl_->GetLength()));
}

std::size_t Editor::PosOf(std::size_t offset) const {
  return Clamped(offset, static_cast<std::size_t>(ctrl_->GetLength()));
}

std::size_t Editor::ReplaceRange(std::size_t from, std::size_t to, std::string_view text) {
  // Filtered here rather than as the control inserts it: its notification
  // gives the text as a wxString, which loses bytes that are not UTF-8.
  std::optional<std::string> fit = insert_filter_ ? insert_filter_(text) : std::nullopt;
  if (fit) text = *fit;
  // The target calls take a length, so NUL bytes go in too.
  ctrl_->SetTargetRange(ToPos(from), ToPos(to));
  filtered_insert_ = true;
  ctrl_->ReplaceTargetRaw(text.data(), ToPos(text.size()));
  filtered_insert_ = false;
  return text.size();
}

std::string Editor::Filtered(std::string_view text) const {
  std::optional<std::string> fit = insert_filter_ ? insert_filter_(text) : std::nullopt;
  return fit ? std::move(*fit) : std::string(text);
}

void Editor::SetInsertFilter(InsertFilter filter) { insert_filter_ = std::move(filter); }

std::string Editor::SelText() const {
  if (SelHasPieces()) {
    const std::vector<std::string> pieces = SelPieces();
    std::string joined = pieces.front();
    for (std::size_t i = 1; i < pieces.size(); ++i) joined.append("\n").append(pieces[i]);
    return joined;
  }
  const int from = ctrl_->GetSelectionStart();
  const int to = ctrl_->GetSelectionEnd();
  if (!breaks_.empty()) return to <= from ? std::string() : Bytes(from, to);
  return RangeText(ctrl_, static_cast<std::size_t>(from), static_cast<std::size_t>(to));
}

void Editor::SetSelText(std::string_view text) {
  if (SelHasPieces()) {
    SetPiecesText(text);
    return;
  }
  const std::size_t from = static_cast<std::size_t>(ctrl_->GetSelectionStart());
  const std::size_t to = static_cast<std::size_t>(ctrl_->GetSelectionEnd());
  if (from == to && text.empty()) return;
  const std::size_t length = ReplaceRange(from, to, text);
  ctrl_->GotoPos(ToPos(from + length));
}

std::size_t Editor::SelStart() const { return static_cast<std::size_t>(ctrl_->GetSelectionStart()) + 1; }

std::size_t Editor::SelEnd() const { return static_cast<std::size_t>(ctrl_->GetSelectionEnd()) + 1; }

void Editor::SetSelStart(std::size_t offset) { ctrl_->GotoPos(ToPos(PosOf(offset))); }

void Editor::SetSelEnd(std::size_t offset) {
  const int start = ctrl_->GetSelectionStart();
  ctrl_->SetSelection(start, std::max(start, ToPos(PosOf(offset))));
}

std::size_t Editor::CaretY() const {
  return static_cast<std::size_t>(ctrl_->LineFromPosition(ctrl_->GetCurrentPos())) + 1;
}

std::size_t Editor::LineCount() const { return HasLines() ? static_cast<std::size_t>(ctrl_->GetLineCount()) : 0; }

std::string Editor::LineText(std::size_t line) const {
  if (line < 1 || line > LineCount()) return {};
  const int from = ctrl_->PositionFromLine(ToPos(line - 1));
  const int to = ctrl_->GetLineEndPosition(ToPos(line - 1));
  if (to <= from) return {};
  const wxCharBuffer bytes = ctrl_->GetTextRangeRaw(from, to);
  return std::string(bytes.data(), static_cast<std::size_t>(to - from));
}

void Editor::SetLineText(std::size_t line, std::string_view text) {
  if (line < 1) return;
  if (line > LineCount()) {
    // Past the end: the line is added after the last one; a document
    // without lines gets it as its first line.
    const std::size_t end = static_cast<std::size_t>(ctrl_->GetLength());
    std::string added = HasLines() ? "\n" : "";
    added.append(text);
    ReplaceRange(end, end, added);
    no_lines_ = false;
    return;
  }
  const std::size_t from = static_cast<std::size_t>(ctrl_->PositionFromLine(ToPos(line - 1)));
  const std::size_t to = static_cast<std::size_t>(ctrl_->GetLineEndPosition(ToPos(line - 1)));
  ReplaceRange(from, to, text);
}

void Editor::EncloseLine(std::size_t line, std::string_view before, std::string_view after) {
  if (line < 1) return;
  UndoGroup group(*this);
  if (line > LineCount()) {
    std::string whole(before);
    whole.append(after);
    SetLineText(line, whole);
    return;
  }
  // Two insertions rather than one replacement: the caret and the selection
  // keep standing on the same text, as they would while typing.
  const int from = ctrl_->PositionFromLine(ToPos(line - 1));
  const int to = ctrl_->GetLineEndPosition(ToPos(line - 1));
  ReplaceRange(static_cast<std::size_t>(to), static_cast<std::size_t>(to), after);
  ReplaceRange(static_cast<std::size_t>(from), static_cast<std::size_t>(from), before);
}

std::string Editor::Content() const { return std::string(ContentView()); }

std::string_view Editor::ContentView() const {
  const int length = ctrl_->GetLength();
  if (length == 0) return {};
  if (!breaks_.empty()) {
    // Read-only while there are breaks: made once, good until the next Load.
    if (whole_.empty()) whole_ = Bytes(0, length);
    return whole_;
  }
  // The control's own buffer, made contiguous: nothing is copied.
  return std::string_view(ctrl_->GetCharacterPointer(), static_cast<std::size_t>(length));
}

bool Editor::HasLines() const { return !no_lines_ || ctrl_->GetLength() > 0; }

std::string Editor::Text() const {
  if (!HasLines()) return {};
  std::string text = Content();
  text.push_back('\n');
  return text;
}

void Editor::SetText(std::string_view text) {
  // Every line is followed by LF: a final LF ends the last line, it does not
  // start a new one.
  const bool has_lines = !text.empty();
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  Replace(text, has_lines);
}

void Editor::Load(std::string_view joined_lines, bool has_lines) { Load(joined_lines, has_lines, {}); }

void Editor::Load(std::string_view joined_lines, bool has_lines, const std::function<void(std::size_t)>& went_in) {
  MakeRoomFor(ctrl_, joined_lines, false);
  // No change notifications while a big text goes in: they cost twice the time
  // and the memory, and nothing needs to know about the lines one by one. Both
  // come back also when the control runs out of memory half way and throws.
  struct UndoBack {
    wxStyledTextCtrl* c;
    ~UndoBack() { c->SetUndoCollection(true); }
  };
  {
    const HeldNotifications held(ctrl_);
    const UndoBack undo_back{ctrl_};
    ctrl_->SetReadOnly(false);
    breaks_.clear();
    std::string().swap(whole_);
    ctrl_->SetUndoCollection(false);
    ctrl_->ClearAll();
    if (memo_) {
      // Unwrapped before a big text goes in, so that none of it is wrapped.
      FitWrap(joined_lines.size());
      AddBroken(joined_lines);
    } else {
      // In pieces, so that the caller can let go of what went in.
      constexpr std::size_t kPiece = std::size_t{1} << 20;
      for (std::size_t at = 0; at < joined_lines.size(); at += kPiece) {
        const std::size_t n = std::min(kPiece, joined_lines.size() - at);
        ctrl_->AddTextRaw(joined_lines.data() + at, ToPos(n));
        if (went_in) went_in(at + n);
      }
    }
  }
  ++revision_;  // no notifications came while it went in
  ctrl_->EmptyUndoBuffer();
  ctrl_->SetSavePoint();
  no_lines_ = !has_lines && joined_lines.empty();
  if (memo_) ctrl_->SetReadOnly(!breaks_.empty());
  // Colouring is left to the control, which colours what it shows as it shows it.
  // The caret goes to the start without asking the control to show it, which
  // would lay out the first line before it is coloured, and again after.
  ctrl_->SetEmptySelection(0);
  ctrl_->SetXOffset(0);
  ctrl_->SetFirstVisibleLine(0);
}

void Editor::Replace(std::string_view joined_lines, bool has_lines) {
  if (!breaks_.empty()) return;  // read-only
  MakeRoomFor(ctrl_, joined_lines, ctrl_->GetUndoCollection());
  {
    UndoGroup group(*this);
    ReplaceRange(0, static_cast<std::size_t>(ctrl_->GetLength()), joined_lines);
  }
  no_lines_ = !has_lines && joined_lines.empty();
  ctrl_->GotoPos(0);
}

void Editor::Rewrite(std::string_view joined_lines, bool has_lines) {
  if (!breaks_.empty()) return;  // read-only
  MakeRoomFor(ctrl_, joined_lines, ctrl_->GetUndoCollection());
  const std::vector<std::pair<int, int>> marks = LineMarks();
  {
    UndoGroup group(*this);
    ctrl_->AddUndoAction(kRewriteMark, 0);
    {
      // Nothing to tell: the lines are the same, the change bar stays as it
      // is, and what goes in is in the page's encoding already.
      const HeldNotifications held(ctrl_);
      ReplaceRange(0, static_cast<std::size_t>(ctrl_->GetLength()), joined_lines);
    }
    ++revision_;
    ctrl_->AddUndoAction(kRewriteMark, 0);
  }
  SetLineMarks(marks);
  no_lines_ = !has_lines && joined_lines.empty();
  ctrl_->GotoPos(0);
}

// An undo step may hold many changes: a Replace all's.
void Editor::Undo() {
  editortoolkit::WithSteadySize(ctrl_, [this] { ctrl_->Undo(); });
}

void Editor::Redo() {
  editortoolkit::WithSteadySize(ctrl_, [this] { ctrl_->Redo(); });
}

void Editor::SelectAll() { ctrl_->SelectAll(); }

void Editor::ClearAll() { Replace({}, false); }

bool Editor::Modified() const { return ctrl_->GetModify(); }
void Editor::MarkUnmodified() { ctrl_->SetSavePoint(); }
bool Editor::CanUndo() const { return ctrl_->CanUndo(); }
bool Editor::CanRedo() const { return ctrl_->CanRedo(); }

Editor::UndoGroup::UndoGroup(Editor& e) : editor_(e) { editor_.ctrl_->BeginUndoAction(); }
Editor::UndoGroup::~UndoGroup() { editor_.ctrl_->EndUndoAction(); }

// Flags 0: a mark never merges with the typing around it.
void Editor::AddUndoMark(int token) { ctrl_->AddUndoAction(token, 0); }
void Editor::SetUndoMarkHandler(UndoMarkHandler handler) { undo_mark_handler_ = std::move(handler); }

bool Editor::CanFocus() const {
  // IsShownOnScreen and IsEnabled both look at every parent up to the window.
  return ctrl_->IsShownOnScreen() && ctrl_->IsEnabled();
}

void Editor::SetFocus() { ctrl_->SetFocus(); }

bool Editor::HasFocus() const { return ctrl_->HasFocus(); }
