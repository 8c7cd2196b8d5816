#include "platform/editor.h"

#include <algorithm>
#include <cstring>
#include <wx/stc/stc.h>

#include "encoding/encoding.h"
#include "platform/line_store.h"
#include "platform/raw_clipboard.h"

namespace {
// Scintilla counts in int; texts past 2 GiB are not ours to open.
int ToPos(std::size_t p) { return static_cast<int>(p); }

// A column or several separate ranges: the control's own copy keeps their
// shape (at the price of bytes that are not UTF-8); one plain range goes raw.
bool SeveralRanges(wxStyledTextCtrl* c) { return c->SelectionIsRectangle() || c->GetSelections() > 1; }

// The undo mark around a Rewrite's text, ours: the program's own are 0 and up.
constexpr int kRewriteMark = -1;

// Holds back the control's change notifications for as long as it lives.
class HeldNotifications {
 public:
  explicit HeldNotifications(wxStyledTextCtrl* c) : c_(c), mask_(c->GetModEventMask()) { c_->SetModEventMask(0); }
  ~HeldNotifications() { c_->SetModEventMask(mask_); }
  HeldNotifications(const HeldNotifications&) = delete;
  HeldNotifications& operator=(const HeldNotifications&) = delete;

 private:
  wxStyledTextCtrl* c_;
  int mask_;
};

// The control asks for its window's size at every change it makes, to know
// what to redraw. wxGTK works the size out from the theme each time unless it
// has it at hand, which it stops having once a scroll bar comes or goes, until
// the window is resized; for a run of 200,000 changes that is a third of the
// time. While no event is handled the size cannot change, so for as long as
// this lives it is kept at hand; a scroll bar that comes or goes meanwhile
// drops it again, as wx does itself. Afterwards wx's own record is put back
// as it was: the size it last told the window is how it knows of a resize.
class SteadySize {
 public:
  explicit SteadySize(wxStyledTextCtrl* c) : c_(c) {
#ifdef __WXGTK__
    set_ = !c_->m_useCachedClientSize;
    if (!set_) return;
    told_ = {c_->m_clientWidth, c_->m_clientHeight};
    c_->GetClientSize(&c_->m_clientWidth, &c_->m_clientHeight);
    c_->m_useCachedClientSize = true;
#endif
  }
  ~SteadySize() {
#ifdef __WXGTK__
    if (!set_) return;
    c_->m_useCachedClientSize = false;
    c_->m_clientWidth = told_.x;
    c_->m_clientHeight = told_.y;
#endif
  }
  SteadySize(const SteadySize&) = delete;
  SteadySize& operator=(const SteadySize&) = delete;

 private:
  wxStyledTextCtrl* c_;
  bool set_ = false;
  wxSize told_;
};

std::string RangeText(wxStyledTextCtrl* c, std::size_t from, std::size_t to) {
  if (to <= from) return {};
  const wxCharBuffer bytes = c->GetTextRangeRaw(ToPos(from), ToPos(to));
  return std::string(bytes.data(), to - from);
}

// A column, rather than separate ranges: what Alt+drag and Alt+Shift+arrows
// make, and the carets one above the other that typing into a column leaves.
bool IsColumn(wxStyledTextCtrl* c) { return c->SelectionIsRectangle() || c->GetSelectionMode() == wxSTC_SEL_THIN; }

// One piece of the selection in control positions. `space` says how far past
// its line's end it starts, where the control allows a column to reach there.
struct Piece {
  std::size_t from, to, space;
  int number;  // the control's own
};

// The pieces in the order of the text.
std::vector<Piece> PiecesOf(wxStyledTextCtrl* c) {
  std::vector<Piece> pieces;
  for (int i = 0; i < c->GetSelections(); ++i) {
    const int space = std::min(c->GetSelectionNAnchorVirtualSpace(i), c->GetSelectionNCaretVirtualSpace(i));
    pieces.push_back({static_cast<std::size_t>(c->GetSelectionNStart(i)),
                      static_cast<std::size_t>(c->GetSelectionNEnd(i)), static_cast<std::size_t>(space), i});
  }
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.from < b.from; });
  return pieces;
}

// What goes into a piece: where it lies past the line's end, spaces reach it first.
std::string Filled(const Piece& piece, std::string_view text) {
  std::string put(text.empty() ? 0 : piece.space, ' ');
  put.append(text);
  return put;
}

// Carets at `carets`, in the order of the text: as a column without width
// when it was a column and they stand one above the other, else one each.
void PlaceCarets(wxStyledTextCtrl* c, const std::vector<std::size_t>& carets, bool column, bool from_below,
                 std::size_t main) {
  const int first_column = c->GetColumn(ToPos(carets.front()));
  const bool aligned =
      std::all_of(carets.begin(), carets.end(), [&](std::size_t p) { return c->GetColumn(ToPos(p)) == first_column; });
  c->SetEmptySelection(ToPos(carets.front()));
  if (column && aligned && carets.size() > 1) {
    c->SetRectangularSelectionAnchor(ToPos(from_below ? carets.back() : carets.front()));
    c->SetRectangularSelectionCaret(ToPos(from_below ? carets.front() : carets.back()));
  } else {
    for (std::size_t i = 1; i < carets.size(); ++i) c->AddSelection(ToPos(carets[i]), ToPos(carets[i]));
    c->SetMainSelection(static_cast<int>(main));
  }
  c->EnsureCaretVisible();
}

// Makes sure that `text` fits before any of it goes in, and throws
// std::bad_alloc when it does not. Memory that runs out inside one of the
// control's changes leaves the change half done and the control refusing every
// later edit; running out here leaves the text as it was.
void MakeRoomFor(wxStyledTextCtrl* c, std::string_view text, bool with_undo) {
  // The text and its colours, reserved for good.
  c->Allocate(ToPos(text.size()));
  // What the change itself allocates: a few numbers for each line (where it
  // starts, its fold level and state), copied as they grow, and with undo a
  // copy of the old text and of the new. Asked for and given back at once.
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  std::size_t more = 4 * sizeof(int) * lines;
  if (with_undo) more += text.size() + static_cast<std::size_t>(c->GetLength());
  ::operator delete(::operator new(more));
}

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// How much of a line's rest goes into the next piece when the rest is longer
// than `longest`: up to the last space in the piece's last quarter, else up to
// the start of a character, so that no character is cut in two.
std::size_t PieceLength(std::string_view rest, std::size_t longest) {
  const std::size_t space = rest.substr(0, longest).rfind(' ');
  if (space != std::string_view::npos && space >= longest - longest / 4) return space + 1;
  std::size_t length = longest;
  while (length > longest - 3 && IsUtf8Continuation(rest[length])) --length;
  return length;
}
}  // namespace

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
}

Editor::~Editor() {
  // The control may outlive this object by a little while its window closes.
  ctrl_->Unbind(wxEVT_STC_MODIFIED, &Editor::OnModifiedEvent, this);
  ctrl_->Unbind(wxEVT_STC_CHANGE, &Editor::OnChangeEvent, this);
  ctrl_->Unbind(wxEVT_KEY_DOWN, &Editor::OnKeyDown, this);
  ctrl_->Unbind(wxEVT_STC_UPDATEUI, &Editor::OnUpdateUi, this);
}

void Editor::OnKeyDown(wxKeyEvent& e) {
  // The control's own cut, copy and paste keys go through our commands, so
  // that the keys keep every byte too.
  const int key = e.GetKeyCode();
  const int mods = e.GetModifiers();
  if ((mods == wxMOD_CONTROL && key == 'C') || (mods == wxMOD_CONTROL && key == WXK_INSERT)) {
    Copy();
  } else if ((mods == wxMOD_CONTROL && key == 'X') || (mods == wxMOD_SHIFT && key == WXK_DELETE)) {
    Cut();
  } else if ((mods == wxMOD_CONTROL && key == 'V') || (mods == wxMOD_SHIFT && key == WXK_INSERT)) {
    Paste();
  } else {
    e.Skip();
  }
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

void Editor::OnInsertCheck(wxStyledTextEvent& e) {
  // The control's own insertions: typing, its paste of other programs' text,
  // drag and drop. They are UTF-8, as the event gives them.
  if (!insert_filter_ || filtered_insert_) return;
  const wxString inserted = e.GetString();  // held: its UTF-8 form may point into it
  const wxScopedCharBuffer text = inserted.utf8_str();
  if (text.length() != static_cast<std::size_t>(e.GetLength())) return;
  const std::optional<std::string> fit = insert_filter_(std::string_view(text.data(), text.length()));
  // SCI_CHANGEINSERTION, which wx only offers for text that has no NUL.
  constexpr int kChangeInsertion = 2672;
  if (fit) ctrl_->SendMsg(kChangeInsertion, fit->size(), reinterpret_cast<wxIntPtr>(fit->data()));
}

void Editor::OnModified(int modification_type) {
  if (modification_type & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)) ++revision_;
  if (!(modification_type & wxSTC_MOD_INSERTTEXT)) return;
  no_lines_ = false;
  if (memo_) FitWrap(static_cast<std::size_t>(ctrl_->GetLength()));
}

void Editor::ShowAsMemo() {
  memo_ = true;
  // Unwrapped, the scroll bar follows the widest line drawn so far: measuring
  // every line for it would cost what wrapping does.
  ctrl_->SetScrollWidth(1);
  ctrl_->SetScrollWidthTracking(true);
  // The lines on screen are laid out once, not again for every caret move,
  // scroll step and repaint (by default only the caret's line is kept).
  ctrl_->SetLayoutCache(wxSTC_CACHE_PAGE);
  FitWrap(static_cast<std::size_t>(ctrl_->GetLength()));
}

void Editor::FitWrap(std::size_t length) {
  const bool wrap = length <= kLargestWrappedText;
  if ((ctrl_->GetWrapMode() == wxSTC_WRAP_WORD) == wrap) return;
  ctrl_->SetWrapMode(wrap ? wxSTC_WRAP_WORD : wxSTC_WRAP_NONE);
  ctrl_->SetUseHorizontalScrollBar(!wrap);
}

void Editor::AddBroken(std::string_view text) {
  // Room for all of it at once: growing step by step copies the text many
  // times. Every piece but a line's last is at least 3/4 of the longest.
  ctrl_->Allocate(ToPos(text.size() + text.size() / (kLongestShownLine * 3 / 4) + 1));
  // Pieces and breaks go in a megabyte at a time: each call costs the control
  // some work of its own. Long stretches without a break go in straight.
  constexpr std::size_t kBatch = 1 << 20;
  std::string batch;
  const auto flush = [&] {
    ctrl_->AppendTextRaw(batch.data(), ToPos(batch.size()));
    batch.clear();
  };
  std::size_t added = 0;  // bytes of `text` on their way to the control
  const auto add_up_to = [&](std::size_t end) {
    if (end - added >= kBatch) {
      flush();
      ctrl_->AppendTextRaw(text.data() + added, ToPos(end - added));
    } else {
      batch.append(text.data() + added, end - added);
    }
    added = end;
    if (batch.size() >= kBatch) flush();
  };
  // Lines end at LF or CR, as the control counts them. Only the rare long
  // stretch between two LF is looked at byte by byte.
  std::size_t start = 0;
  while (start < text.size()) {
    const void* lf = std::memchr(text.data() + start, '\n', text.size() - start);
    const std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
    for (std::size_t line = start; line < end && end - line > kLongestShownLine;) {
      const std::size_t cr = text.substr(line, end - line).find('\r');
      const std::size_t line_end = cr == std::string_view::npos ? end : line + cr;
      while (line_end - line > kLongestShownLine) {
        line += PieceLength(text.substr(line, line_end - line), kLongestShownLine);
        add_up_to(line);
        breaks_.push_back(ToPos(added + breaks_.size()));
        batch.push_back('\n');
      }
      line = line_end + 1;
    }
    start = end + 1;
  }
  add_up_to(text.size());
  flush();
}

std::string Editor::Bytes(int from, int to) const {
  if (to <= from) return {};
  const char* range = ctrl_->GetRangePointer(from, to - from);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(to - from));
  int at = from;
  for (auto b = std::lower_bound(breaks_.begin(), breaks_.end(), from); b != breaks_.end() && *b < to; ++b) {
    bytes.append(range + (at - from), static_cast<std::size_t>(*b - at));
    at = *b + 1;
  }
  bytes.append(range + (at - from), static_cast<std::size_t>(to - at));
  return bytes;
}

namespace {
// A 1-based offset as a position in a text of `length` bytes.
std::size_t Clamped(std::size_t offset, std::size_t length) { return offset < 1 ? 0 : std::min(offset - 1, length); }
}  // namespace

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
    const std::vector<Piece> pieces = PiecesOf(ctrl_);
    const bool deletes = std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.to > p.from; });
    if (!deletes && text.empty()) return;
    UndoGroup group(*this);
    for (std::size_t i = pieces.size() - 1; i > 0; --i) ReplaceRange(pieces[i].from, pieces[i].to, {});
    const std::string put = Filled(pieces.front(), text);
    const std::size_t length = ReplaceRange(pieces.front().from, pieces.front().to, put);
    ctrl_->GotoPos(ToPos(pieces.front().from + length));
    return;
  }
  const std::size_t from = static_cast<std::size_t>(ctrl_->GetSelectionStart());
  const std::size_t to = static_cast<std::size_t>(ctrl_->GetSelectionEnd());
  if (from == to && text.empty()) return;
  const std::size_t length = ReplaceRange(from, to, text);
  ctrl_->GotoPos(ToPos(from + length));
}

std::vector<std::string> Editor::SelPieces() const {
  std::vector<std::string> texts;
  for (const Piece& p : PiecesOf(ctrl_)) texts.push_back(RangeText(ctrl_, p.from, p.to));
  return texts;
}

void Editor::TypeText(std::string_view text) {
  if (!SelHasPieces()) {
    SetSelText(text);
    return;
  }
  ReplaceSelPieces(std::vector<PieceText>(PiecesOf(ctrl_).size(), PieceText{std::string(text), text.size()}));
}

void Editor::ReplaceSelPieces(const std::vector<PieceText>& given) {
  const std::vector<Piece> pieces = PiecesOf(ctrl_);
  if (given.size() != pieces.size()) return;
  // Filtered first, so that each caret lands behind the same character.
  std::vector<PieceText> texts = given;
  if (insert_filter_) {
    for (PieceText& t : texts) {
      t.caret = Filtered(std::string_view(t.text).substr(0, t.caret)).size();
      t.text = Filtered(t.text);
    }
  }
  const bool column = IsColumn(ctrl_);
  const bool from_below = column && ctrl_->GetRectangularSelectionAnchor() > ctrl_->GetRectangularSelectionCaret();
  const int main_number = ctrl_->GetMainSelection();
  std::vector<std::string> puts(pieces.size());
  std::vector<bool> changed(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    changed[i] = texts[i].text != RangeText(ctrl_, pieces[i].from, pieces[i].to);
    if (changed[i]) puts[i] = Filled(pieces[i], texts[i].text);
  }
  if (std::find(changed.begin(), changed.end(), true) != changed.end()) {
    UndoGroup group(*this);
    // From the end, so that the pieces before keep their positions.
    for (std::size_t i = pieces.size(); i-- > 0;)
      if (changed[i]) ReplaceRange(pieces[i].from, pieces[i].to, puts[i]);
  }
  std::vector<std::size_t> carets(pieces.size());
  std::size_t grown = 0, shrunk = 0, main = 0;  // how much the pieces before have changed in length
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::size_t from = pieces[i].from + grown - shrunk;
    const std::size_t length = pieces[i].to - pieces[i].from;
    if (changed[i]) {
      const std::size_t spaces = puts[i].size() - texts[i].text.size();
      carets[i] = from + spaces + std::min(texts[i].caret, texts[i].text.size());
      grown += puts[i].size();
      shrunk += length;
    } else {
      carets[i] = from + std::min(texts[i].caret, length);
    }
    if (pieces[i].number == main_number) main = i;
  }
  PlaceCarets(ctrl_, carets, column, from_below, main);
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

void Editor::Load(std::string_view joined_lines, bool has_lines) {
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
      ctrl_->AddTextRaw(joined_lines.data(), ToPos(joined_lines.size()));
    }
  }
  ++revision_;  // no notifications came while it went in
  ctrl_->EmptyUndoBuffer();
  ctrl_->SetSavePoint();
  no_lines_ = !has_lines && joined_lines.empty();
  if (memo_) ctrl_->SetReadOnly(!breaks_.empty());
  // Colouring is left to the control, which colours what it shows as it shows it.
  ctrl_->GotoPos(0);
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
  const SteadySize steady(ctrl_);
  ctrl_->Undo();
}

void Editor::Redo() {
  const SteadySize steady(ctrl_);
  ctrl_->Redo();
}


bool Editor::SelHasPieces() const { return SeveralRanges(ctrl_); }

void Editor::Cut() {
  if (ctrl_->GetSelectionEmpty()) return;
  if (SeveralRanges(ctrl_)) {
    ctrl_->Cut();
    return;
  }
  // Nothing is deleted that did not reach the clipboard.
  if (rawclip::Put(SelText())) SetSelText({});
}

void Editor::Copy() {
  if (ctrl_->GetSelectionEmpty()) return;
  if (SeveralRanges(ctrl_)) {
    ctrl_->Copy();
    return;
  }
  rawclip::Put(SelText());
}

void Editor::Paste() {
  std::optional<std::string> own = rawclip::TakeOwn();
  if (SelHasPieces()) {
    // Text from other programs too: the control's own paste would put it in
    // once, at the column's corner, unless it was copied as a column.
    if (!own) own = rawclip::TakeText();
    if (!own) return;
    const std::string text = linestore::ToLf(*own);
    if (IsColumn(ctrl_) && text.find('\n') != std::string::npos) PasteIntoColumn(text);
    else TypeText(text);
    return;
  }
  // Text from other programs is valid UTF-8 without NUL; the control's own
  // paste takes it as well as we could, columns included, and makes its line
  // ends LF.
  if (!own) {
    ctrl_->Paste();
    return;
  }
  UndoGroup group(*this);
  SetSelText(linestore::ToLf(*own));
  ctrl_->EnsureCaretVisible();
}

void Editor::PasteIntoColumn(std::string_view text) {
  const std::vector<Piece> pieces = PiecesOf(ctrl_);
  const int top = ctrl_->LineFromPosition(ToPos(pieces.front().from));
  // The column's left edge: lines that end short of it have their piece at their end.
  int left = 0;
  for (const Piece& p : pieces) left = std::max(left, ctrl_->GetColumn(ToPos(p.from)) + ToPos(p.space));
  // Line ends after the last line bring no more lines, as with the control's own.
  while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  UndoGroup group(*this);
  for (std::size_t i = pieces.size(); i-- > 0;) ReplaceRange(pieces[i].from, pieces[i].to, {});
  for (int line = top;; ++line) {
    const std::size_t end = text.find('\n');
    const std::string_view part = text.substr(0, end);
    if (line >= ctrl_->GetLineCount()) {
      const std::size_t length = static_cast<std::size_t>(ctrl_->GetLength());
      ReplaceRange(length, length, "\n");
    }
    if (!part.empty()) {
      // A line that ends short of the column is filled up to it with spaces.
      const int at = ctrl_->FindColumn(line, left);
      const int spaces = at == ctrl_->GetLineEndPosition(line) ? std::max(0, left - ctrl_->GetColumn(at)) : 0;
      std::string put(static_cast<std::size_t>(spaces), ' ');
      put.append(part);
      ReplaceRange(static_cast<std::size_t>(at), static_cast<std::size_t>(at), put);
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  ctrl_->GotoPos(ctrl_->FindColumn(top, left));
  ctrl_->EnsureCaretVisible();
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

void Editor::MarkFound(std::size_t from, std::size_t to) {
  if (ctrl_->IndicatorGetStyle(kFoundIndicator) != wxSTC_INDIC_ROUNDBOX) {
    ctrl_->IndicatorSetStyle(kFoundIndicator, wxSTC_INDIC_ROUNDBOX);
    ctrl_->IndicatorSetForeground(kFoundIndicator, wxColour(255, 170, 0));
    ctrl_->IndicatorSetAlpha(kFoundIndicator, 90);
    ctrl_->IndicatorSetUnder(kFoundIndicator, true);
  }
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
    const SteadySize steady(ctrl_);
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
  }
  ++revision_;
  no_lines_ = false;
  if (memo_) FitWrap(static_cast<std::size_t>(ctrl_->GetLength()));
}

bool Editor::CanFocus() const {
  // IsShownOnScreen and IsEnabled both look at every parent up to the window.
  return ctrl_->IsShownOnScreen() && ctrl_->IsEnabled();
}

void Editor::SetFocus() { ctrl_->SetFocus(); }

bool Editor::HasFocus() const { return ctrl_->HasFocus(); }
