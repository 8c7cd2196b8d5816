#pragma once
// The editor as the rest of zelto sees it: a list of lines of raw bytes over a
// wxStyledTextCtrl. Offsets are 1-based byte positions in the whole text in
// which every line end counts as one byte; lines are numbered from 1. Bytes are
// never converted: text that is not UTF-8, and NUL, pass through unchanged.
//
// The control holds the lines joined by LF, without a final line end. An empty
// control is either one empty line or (after loading an empty file, or Clear)
// no lines at all; the difference only shows when the text is read or saved.
//
// One class over several files, one concern each, named in the headings
// below. No wx header here, so that the code above it stays free of the toolkit.
#include <climits>
#include <cstdint>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class wxStyledTextCtrl;
class wxStyledTextEvent;
class wxKeyEvent;

class Editor {
 public:
  // ---- The core: text, lines and undo (editor.cpp) ----

  // The control counts positions in int: no text is longer.
  static constexpr std::size_t kLargestText = INT_MAX;

  // Takes over a control that a form made; the control stays owned by its window.
  explicit Editor(wxStyledTextCtrl* control);
  ~Editor();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // Selection and caret.
  std::string SelText() const;  // lines joined by LF; empty when nothing is selected
  // Replaces the selection, caret right after, nothing selected. A column or
  // several ranges are deleted, and the text goes where the first of them
  // began: a column's top-left corner.
  void SetSelText(std::string_view text);
  std::size_t SelStart() const;          // the caret when nothing is selected
  void SetSelStart(std::size_t offset);  // moves the caret, selects nothing
  void SetSelEnd(std::size_t offset);    // selects from SelStart up to offset
  std::size_t SelEnd() const;

  // Lines.
  std::size_t CaretY() const;                    // the caret's line
  std::size_t LineCount() const;                 // 0 for a document without lines
  std::string LineText(std::size_t line) const;  // "" for a line that does not exist
  void SetLineText(std::size_t line, std::string_view text);
  // Puts `before` at the start and `after` at the end of a line, leaving the
  // caret and the selection on the text they were on.
  void EncloseLine(std::size_t line, std::string_view before, std::string_view after);

  // Whole text: every line followed by one LF.
  std::string Text() const;
  void SetText(std::string_view text);  // one undoable step
  // Lines joined by LF (no final line end), and whether there are lines at all:
  // what the file line store reads and writes.
  std::string Content() const;
  // The same without a copy; good until the text changes.
  std::string_view ContentView() const;
  bool HasLines() const;
  // Replaces everything without an undo step and marks the text unmodified.
  // Both throw std::bad_alloc, with the text unchanged, when the new one does
  // not fit in memory.
  void Load(std::string_view joined_lines, bool has_lines);
  // The same, telling `went_in` how many bytes are in the control so far as a big text goes in.
  void Load(std::string_view joined_lines, bool has_lines, const std::function<void(std::size_t)>& went_in);
  // Replaces everything as one undoable step, leaving the modified flag to the history.
  void Replace(std::string_view joined_lines, bool has_lines);
  // The same lines written another way (the page read in another encoding):
  // as Replace, but the lines keep their marks (the change bar, bookmarks), in
  // Undo and Redo of the step too. The number of lines must not change.
  void Rewrite(std::string_view joined_lines, bool has_lines);

  // Editing commands.
  void Undo();
  void Redo();
  void SelectAll();
  void ClearAll();  // one undoable step, leaves no lines
  bool Modified() const;
  void MarkUnmodified();  // the present text counts as the saved one
  bool CanUndo() const;
  bool CanRedo() const;

  // Several edits as one undo step, for as long as the object lives.
  class UndoGroup {
   public:
    explicit UndoGroup(Editor& e);
    ~UndoGroup();
    UndoGroup(const UndoGroup&) = delete;
    UndoGroup& operator=(const UndoGroup&) = delete;

   private:
    Editor& editor_;
  };

  // Marks of the program's own in the undo history, for state that must come
  // back with the text. A mark joins the undo step being built (inside an
  // UndoGroup) or is a step of its own; undoing or redoing its step calls the
  // handler with the mark's token, `undone` false when it was redone.
  using UndoMarkHandler = std::function<void(int token, bool undone)>;
  void AddUndoMark(int token);
  void SetUndoMarkHandler(UndoMarkHandler handler);  // an empty function removes it

  // A rewrite of every text as it goes in, typed, pasted or put in by any of
  // the calls above: what the filter returns goes in instead, nothing lets
  // the text in as it is. Load, Undo and Redo do not pass through it. An
  // empty function removes it.
  using InsertFilter = std::function<std::optional<std::string>(std::string_view)>;
  void SetInsertFilter(InsertFilter filter);

  // Where the caret stands, for the bottom bar: its line and column from 1
  // and the characters selected, 0 when nothing is. Columns and lengths count
  // characters, not bytes (encoding::CountChars); a tab takes a column up to
  // the next tab stop, as it shows; a line end in a selection is one
  // character. Only the caret's line up to the caret is counted, and of a
  // selection only what changed since the last call, so that it stays cheap
  // as the caret moves on a page of 50 MB.
  struct CaretPlace {
    std::size_t line, column, selected;
  };
  CaretPlace Place();
  // Called after the caret or the selection moved or the text changed, once
  // the control has settled (it tells this when it next draws).
  void OnCaretMoved(std::function<void()> listener) { caret_listener_ = std::move(listener); }

  // Keyboard focus.
  bool CanFocus() const;  // the control and all its parents shown and enabled
  void SetFocus();
  bool HasFocus() const;

  // ---- Column and several selections (editor_columns.cpp) ----

  // A column (rectangular) selection is one piece on each of its lines,
  // empty where the column has no width or the line ends short of it; several
  // separate ranges are a piece each. What is done to the pieces leaves the
  // text outside them alone. SelText() gives them joined by LF.
  bool SelHasPieces() const;                   // a column or several ranges, not one range
  std::vector<std::string> SelPieces() const;  // from the top; one range is one piece
  // Puts the text into every piece as typing does, a caret right after it in
  // each; with one range, as SetSelText. One undo step.
  void TypeText(std::string_view text);
  struct PieceText {
    std::string text;
    std::size_t caret;  // where in `text` that piece's caret goes
  };
  // Replaces each of SelPieces() with the text of the same index, as one undo
  // step; a piece given its own text again stays untouched. A column without
  // width is left where all carets stand in one column, else a caret in each piece.
  void ReplaceSelPieces(const std::vector<PieceText>& texts);

  // ---- The memo (editor_memo.cpp) ----

  // Shows the text as a memo: wrapped at words, and fluent whatever the text.
  // The control measures every character of a line it draws and of every line
  // it wraps, so a text over kLargestWrappedText bytes is not wrapped (a scroll
  // bar takes over), and Load shows a line over kLongestShownLine bytes in
  // pieces of at most that size, broken behind a space where there is one.
  // While such a text is shown it is read-only, until the next Load; Text(),
  // Content() and SelText() give its bytes without the breaks. Offsets and
  // lines count what is shown.
  void ShowAsMemo();
  static constexpr std::size_t kLargestWrappedText = 1 << 20;
  static constexpr std::size_t kLongestShownLine = 4096;

  // ---- The clipboard (editor_clipboard.cpp) ----

  // Cut and copy keep every byte; so do their keys (platform/editor_keys.h).
  void Cut();
  void Copy();
  // Over a column or several ranges, a text without line breaks goes into
  // every piece (see TypeText); a text of several lines goes into a column
  // one line into each line from its top-left corner down, as the control's
  // own column paste does, and whole into each of several ranges.
  void Paste();

  // ---- Finding (editor_find.cpp) ----

  // For finding text: the offsets here count from 1, as everywhere above.
  // Changes with every edit of the text and every Load, so that what was
  // worked out from ContentView() is known to be stale.
  std::size_t Revision() const { return revision_; }
  // Selects from..to (caret at `to`), unfolding and scrolling the lines into view.
  void ShowSelection(std::size_t from, std::size_t to);
  // The lines on screen, from the start of the first to the end of the last.
  std::pair<std::size_t, std::size_t> ShownRange() const;
  // Marks a stretch of text as a match found, without selecting it.
  void MarkFound(std::size_t from, std::size_t to);
  void ClearFound();
  // Puts the caret at the start of a line (1 to LineCount()) and scrolls it
  // to the middle of the screen.
  void GoToLine(std::size_t line);
  // Replaces the bytes from..to (before offset `to`) as one undo step; the
  // selection is then to be set by the caller. Throws std::bad_alloc, with
  // the text unchanged, when the new text does not fit in memory.
  void ReplaceBytes(std::size_t from, std::size_t to, std::string_view text);
  // The same for several stretches, in the order of the text and apart, as
  // one undo step: only they change, so a few changes in a big text stay cheap.
  struct Edit {
    std::size_t from, to;
    std::string_view text;
  };
  void ReplaceEach(const std::vector<Edit>& edits);

 private:
  // The raw control is platform's own: its setup code and tests reach it
  // through EditorControl (platform/editor_control.h), nothing else does.
  friend class EditorControl;
  wxStyledTextCtrl* Control() const { return ctrl_; }

  // ---- The core (editor.cpp) ----
  std::size_t PosOf(std::size_t offset) const;  // 1-based offset -> control position
  // Returns the length of what went in, which the filter may have changed.
  std::size_t ReplaceRange(std::size_t from, std::size_t to, std::string_view text);
  // The text as the filter lets it in.
  std::string Filtered(std::string_view text) const;
  void OnModified(int modification_type);
  void OnModifiedEvent(wxStyledTextEvent& e);
  void OnChangeEvent(wxStyledTextEvent& e);
  void OnUpdateUi(wxStyledTextEvent& e);
  // The marks of every line that has any, as (line, marker set); and put back.
  std::vector<std::pair<int, int>> LineMarks() const;
  void SetLineMarks(const std::vector<std::pair<int, int>>& marks);
  // Characters from control position `from` to `to`, read in place.
  std::size_t CharsBetween(int from, int to) const;

  wxStyledTextCtrl* ctrl_;
  bool no_lines_ = false;  // an empty control that stands for no lines at all
  UndoMarkHandler undo_mark_handler_;
  InsertFilter insert_filter_;
  bool filtered_insert_ = false;  // an insertion of ours, filtered already
  std::size_t revision_ = 0;
  std::function<void()> caret_listener_;
  // The last selection counted (control positions), for counting only what
  // changed; `revision` tells whether the text is still the same.
  struct CountedSelection {
    std::size_t revision = SIZE_MAX;
    int from = 0, to = 0;
    std::size_t chars = 0;
  } counted_;
  // The line marks saved when the undo or redo of a Rewrite began.
  std::vector<std::pair<int, int>> kept_marks_;
  bool keeping_marks_ = false;

  // ---- Column and several selections (editor_columns.cpp) ----
  // SetSelText over pieces: all deleted, the text where the first began.
  void SetPiecesText(std::string_view text);
  void PasteIntoColumn(std::string_view text);

  // ---- The memo (editor_memo.cpp) ----
  // The memo's text goes in with its long lines broken into pieces.
  void AddBroken(std::string_view text);
  // The bytes from `from` to `to` (control positions), breaks left out.
  std::string Bytes(int from, int to) const;
  // Wraps a memo's text of `length` bytes at words, or not at all when it is too long.
  void FitWrap(std::size_t length);

  bool memo_ = false;
  std::vector<int> breaks_;    // where Load put a line end of its own, in order
  mutable std::string whole_;  // the text without them, made when asked for

  // ---- The clipboard (editor_clipboard.cpp) ----
  // The clipboard keys of the key table (platform/editor_keys.h).
  void OnKeyDown(wxKeyEvent& e);

  // ---- Finding (editor_find.cpp) ----
  // Marks lines first..last (control lines) as changed: the change bar, for
  // edits made while the control's notifications are held back (ReplaceEach).
  std::function<void(int first, int last)> mark_changed_lines_;

  // ---- The toolkit's internals (editor_toolkit.cpp) ----
  // Lets the filter rewrite the control's own insertions.
  void OnInsertCheck(wxStyledTextEvent& e);
};
