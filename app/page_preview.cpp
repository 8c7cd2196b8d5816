#include "app/page_preview.h"

#include <new>
#include <optional>
#include <string_view>

#include "app/centered_message.h"
#include "app/document_file.h"
#include "platform/browser.h"
#include "platform/file_io.h"
#include "platform/modal.h"
#include "preview/base.h"

PagePreview::PagePreview(wxWindow* owner) : owner_(owner) {}

void PagePreview::Show(const DocumentFile& file, const std::string& page_path) {
  std::string error;
  bool written = false;
  try {
    written = file.FileBytes([&](std::string_view lines, std::string_view last_end) {
      const std::optional<preview::BaseInsert> base = preview::BaseFor(lines, page_path);
      if (!base) return copy_.Write({lines, last_end}, &error);
      return copy_.Write({lines.substr(0, base->at), base->tag, lines.substr(base->at), last_end}, &error);
    });
  } catch (const std::bad_alloc&) {
    error = fileio::CreateError(copy_.Path());
  }
  if (!written) {
    modal::ShowBox(owner_, modal::BoxKind::Error, error);
    return;
  }
  if (!browser::Open(preview::FileUrl(copy_.Path())))
    CenteredMessageDlg("Не удалось запустить браузер.", MsgDlgType::Error, mbOK, 0);
}
