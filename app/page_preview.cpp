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
    const DocumentFile::Bytes bytes = file.BytesToSave();
    const std::optional<preview::BaseInsert> base = preview::BaseFor(bytes.body, page_path);
    written =
        base ? copy_.Write({bytes.body.substr(0, base->at), base->tag, bytes.body.substr(base->at), bytes.tail}, &error)
             : copy_.Write({bytes.body, bytes.tail}, &error);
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
