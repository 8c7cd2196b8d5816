#pragma once
// Helpers shared by the files of the Editor class (editor*.cpp), and by
// nothing else: the raw control stays inside them.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <wx/stc/stc.h>

namespace editorimpl {

// Scintilla counts in int; texts past 2 GiB are not ours to open.
inline int ToPos(std::size_t p) { return static_cast<int>(p); }

// A 1-based offset as a position in a text of `length` bytes.
inline std::size_t Clamped(std::size_t offset, std::size_t length) {
  return offset < 1 ? 0 : std::min(offset - 1, length);
}

inline std::string RangeText(wxStyledTextCtrl* c, std::size_t from, std::size_t to) {
  if (to <= from) return {};
  const wxCharBuffer bytes = c->GetTextRangeRaw(ToPos(from), ToPos(to));
  return std::string(bytes.data(), to - from);
}

// A column or several separate ranges: the control's own copy keeps their
// shape (at the price of bytes that are not UTF-8); one plain range goes raw.
inline bool SeveralRanges(wxStyledTextCtrl* c) { return c->SelectionIsRectangle() || c->GetSelections() > 1; }

// A column, rather than separate ranges: what Alt+drag and Alt+Shift+arrows
// make, and the carets one above the other that typing into a column leaves.
inline bool IsColumn(wxStyledTextCtrl* c) {
  return c->SelectionIsRectangle() || c->GetSelectionMode() == wxSTC_SEL_THIN;
}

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

// Makes sure that `text` fits before any of it goes in, and throws
// std::bad_alloc when it does not. Memory that runs out inside one of the
// control's changes leaves the change half done and the control refusing every
// later edit; running out here leaves the text as it was.
void MakeRoomFor(wxStyledTextCtrl* c, std::string_view text, bool with_undo);

// The look of found text's marks, set while the control is new: setting an
// indicator's look lays out every line again, a long line at great cost.
void SetupFoundMarks(wxStyledTextCtrl* c);

}  // namespace editorimpl
