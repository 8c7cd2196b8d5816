#pragma once
// What help with typing tags needs of the editor beyond Editor's own calls:
// the characters typed on the keyboard, text put in beside the caret as an
// undo step of its own, marks on tags and the control's completion list.
// Positions are byte offsets from 0 in the text (Editor::ContentView()).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Editor;
class wxStyledTextCtrl;
class wxKeyEvent;
class wxStyledTextEvent;

class EditorTags {
 public:
  explicit EditorTags(Editor& editor);
  ~EditorTags();
  EditorTags(const EditorTags&) = delete;
  EditorTags& operator=(const EditorTags&) = delete;

  // Called once a character typed on the keyboard has gone in, the caret
  // behind it; not for what is pasted, dropped, undone or redone, nor for
  // text a command puts in. `ch` is the character's code point.
  void OnTyped(std::function<void(int ch)> listener) { typed_ = std::move(listener); }
  // Called before a character typed on the keyboard goes in: true takes it,
  // and nothing goes in.
  void OnTyping(std::function<bool(int ch)> listener) { typing_ = std::move(listener); }
  // Called for the other keys, before the control sees them: true takes the key.
  enum class Key { kCharacter, kBackspace, kOther };
  void OnKey(std::function<bool(Key key)> listener) { key_ = std::move(listener); }
  // Called when the caret or the text changed, once the control has settled.
  void OnCaretMoved(std::function<void()> listener) { moved_ = std::move(listener); }

  std::size_t Length() const;
  std::size_t Caret() const;
  // One caret, nothing selected: no column, no several ranges.
  bool PlainCaret() const;
  // The bytes from..to, read in place: only the stretch is made contiguous,
  // so reading near the caret of a big text moves nothing. Good until the
  // text changes.
  std::string_view Bytes(std::size_t from, std::size_t to) const;

  void SetCaret(std::size_t pos);
  // Puts `text` in at the caret as typing does, the caret behind it.
  void TypeAtCaret(std::string_view text);
  // Puts `text` in at the caret as an undo step of its own, the caret before
  // it or, with `caret_after`, behind it.
  void InsertAtCaret(std::string_view text, bool caret_after);
  // Deletes `count` bytes after the caret, as typing over them does.
  void DeleteAfterCaret(std::size_t count);
  // Replaces from..caret with `text` as one undo step, the caret then at
  // `caret_in_text` bytes into it.
  void ReplaceBeforeCaret(std::size_t from, std::string_view text, std::size_t caret_in_text);

  // Marks a tag and its partner, or a tag that has none; each call takes the
  // earlier marks away.
  void MarkPair(std::size_t from, std::size_t to, std::size_t partner_from, std::size_t partner_to);
  void MarkUnpaired(std::size_t from, std::size_t to);
  void ClearMarks();

  // The control's completion list for the word from `word_start` to the
  // caret, `items` sorted as `ignore_case` compares them. Typing on, Enter,
  // Tab and Escape work as the control has them, except that the item
  // chosen goes to the listener (OnListChosen), the list putting nothing in.
  void ShowList(std::size_t word_start, const std::vector<std::string>& items, bool ignore_case);
  void CloseList();
  bool ListShown() const;
  // The listener gets the item and where the word it completes starts.
  using ListChosen = std::function<void(const std::string& item, std::size_t word_start)>;
  void OnListChosen(ListChosen listener) { chosen_ = std::move(listener); }

 private:
  void OnCharAdded(wxStyledTextEvent& e);
  void OnChar(wxKeyEvent& e);
  void OnKeyDown(wxKeyEvent& e);
  void OnUpdateUi(wxStyledTextEvent& e);
  void OnListSelection(wxStyledTextEvent& e);
  void SetupIndicators();
  // `indicator` on `ranges` ([from, to) positions), the other mark nowhere.
  void SetMarks(int indicator, const std::vector<std::pair<int, int>>& ranges);

  wxStyledTextCtrl* ctrl_;
  std::function<void(int)> typed_;
  std::function<bool(int)> typing_;
  std::function<bool(Key)> key_;
  std::function<void()> moved_;
  ListChosen chosen_;
  std::size_t list_start_ = 0;  // where the word of the list shown starts
  std::string list_items_;      // its items, joined
  bool list_ignore_case_ = true;
  bool marked_ = false;
};
