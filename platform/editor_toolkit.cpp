// The editor's work-arounds that touch the toolkit's internals.
#include "platform/editor_toolkit.h"

#include <optional>
#include <string>
#include <wx/stc/stc.h>

#include "platform/editor.h"

namespace editortoolkit {

void WithSteadySize(wxWindow* window, const std::function<void()>& run) {
#ifdef __WXGTK__
  // wxWindowGTK's record of the client size, which DoGetClientSize answers
  // from while m_useCachedClientSize holds.
  if (window->m_useCachedClientSize) {
    run();
    return;
  }
  const wxSize told(window->m_clientWidth, window->m_clientHeight);
  window->GetClientSize(&window->m_clientWidth, &window->m_clientHeight);
  window->m_useCachedClientSize = true;
  struct PutBack {
    wxWindow* w;
    wxSize told;
    ~PutBack() {
      w->m_useCachedClientSize = false;
      w->m_clientWidth = told.x;
      w->m_clientHeight = told.y;
    }
  } put_back{window, told};
  run();
#else
  run();
#endif
}

}  // namespace editortoolkit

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
