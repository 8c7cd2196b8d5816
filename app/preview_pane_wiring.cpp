#include "app/preview_pane_wiring.h"

#include <algorithm>
#include <new>
#include <string>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/xrc/xmlres.h>

#include "app/document_commands.h"
#include "app/settings.h"
#include "encoding/encoding.h"
#include "platform/editor.h"
#include "preview/preview_pane.h"

namespace {
constexpr int kNarrowest = 80;  // neither side goes under this, so the sash cannot close one
}

PreviewPaneWiring::PreviewPaneWiring(wxFrame* frame, Editor& editor, DocumentCommands& documents, PagePreview& copy)
    : frame_(frame),
      splitter_(XRCCTRL(*frame, "PreviewSplitter", wxSplitterWindow)),
      editor_(editor),
      documents_(documents),
      copy_(copy) {
  splitter_->SetMinimumPaneSize(kNarrowest);
  splitter_->SetSashGravity(1.0);  // a wider window widens the editor, the pane keeps its width
  splitter_->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, [this](wxSplitterEvent& e) {
    settings::WriteLong(kWidthKey, splitter_->GetClientSize().x - e.GetSashPosition());
    e.Skip();
  });
  timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowPage(); });
  // Another name is another folder for the page's pictures and styles.
  documents_.OnFileUsed([this](const std::string&) {
    if (Shown()) timer_.StartOnce(kQuietMs);
  });
  // The window is up before the engine starts.
  if (settings::ReadBool(kShownKey, false)) frame_->CallAfter([this] { Show(); });
}

PreviewPaneWiring::~PreviewPaneWiring() = default;

bool PreviewPaneWiring::Shown() const { return pane_ && splitter_->IsSplit(); }

void PreviewPaneWiring::Toggle() {
  if (Shown()) Hide();
  else Show();
  settings::WriteBool(kShownKey, Shown());
}

void PreviewPaneWiring::Show() {
  if (Shown()) return;
  const bool had_focus = editor_.HasFocus();
  if (!pane_) {
    pane_ = new PreviewPane(splitter_, copy_);
    pane_->Hide();
  }
  // A negative position is the right side's width, kept until the splitter
  // has its size, as at start; none yet, half of it.
  const long width = std::clamp(settings::ReadLong(kWidthKey, 0), 0L, 100000L);
  splitter_->SplitVertically(splitter_->GetWindow1(), pane_,
                             width > 0 ? -static_cast<int>(std::max<long>(width, kNarrowest)) : 0);
  CheckMenu();
  line_ = 0;  // the caret's part of the page comes into view first
  ShowPage();
  if (had_focus && !editor_.HasFocus()) editor_.SetFocus();
}

void PreviewPaneWiring::Hide() {
  timer_.Stop();
  splitter_->Unsplit(pane_);
  CheckMenu();
}

void PreviewPaneWiring::CheckMenu() { frame_->GetMenuBar()->Check(wxXmlResource::GetXRCID("SidePreview"), Shown()); }

void PreviewPaneWiring::EditorChanged() {
  if (!Shown()) return;
  // A changed text: the refresh waits for the typing to stop, from now on,
  // and the line is shown with the page, in which it may have moved.
  if (editor_.Revision() != revision_) {
    timer_.StartOnce(kQuietMs);
    return;
  }
  const std::size_t line = editor_.CaretY();
  if (line == line_) return;
  line_ = line;
  pane_->ShowLine(line);
}

void PreviewPaneWiring::ShowPage() {
  if (!Shown()) return;
  const encoding::Encoding e = documents_.Encoding();
  // Raw bytes name no charset: the engine reads them as the page says.
  const std::string charset = e == encoding::Encoding::Bytes ? "" : encoding::Name(e);
  try {
    const DocumentFile::Bytes bytes = documents_.File().BytesToSave();
    pane_->ShowPage({bytes.body, bytes.tail}, documents_.CurrentFileName(), charset);
  } catch (const std::bad_alloc&) {
    return;  // the last page stays up
  }
  revision_ = editor_.Revision();
  // Only a caret gone to another line moves the page: the user may have
  // scrolled it elsewhere, and a refresh keeps it there.
  const std::size_t line = editor_.CaretY();
  if (line == line_) return;
  line_ = line;
  pane_->ShowLine(line);
}
