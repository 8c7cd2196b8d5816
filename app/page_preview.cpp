/*
 * Writes the document's bytes to a copy on disk, with the preview's inserts spliced in, and opens
 * that copy in the browser; a failure at any step ends in a message box.
 */
#include "app/page_preview.h"

#include <new>
#include <string_view>
#include <vector>

#include "platform/centered_message.h"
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
    if (copy_.MakeFolder()) {
      const DocumentFile::Bytes bytes = file.BytesToSave();
      const std::string_view body = bytes.body;
      // Views, not copies: bytes and inserts must stay alive until Write returns. Inserts at 2 and
      // 5 in a body of 8 bytes give body 0-2, insert, 2-5, insert, 5-8, so offsets must not
      // descend.
      std::vector<std::string_view> pieces;
      std::size_t from = 0;
      const std::vector<preview::Insert> inserts = preview::PreviewInserts(body, page_path, preview::FileUrl(copy_.Path()));
      for (const preview::Insert& insert : inserts) {
        pieces.push_back(body.substr(from, insert.at - from));
        pieces.push_back(insert.text);
        from = insert.at;
      }
      pieces.push_back(body.substr(from));
      pieces.push_back(bytes.tail);
      written = copy_.Write(pieces, &error);
    } else {
      error = fileio::CreateError(copy_.Path());
    }
  } catch (const std::bad_alloc&) {
    error = fileio::CreateError(copy_.Path());
  }
  if (!written) {
    CenteredMessageDlg(error, MsgDlgType::Error, mbOK, 0);
    return;
  }
  if (!browser::Open(preview::FileUrl(copy_.Path())))
    CenteredMessageDlg("Не удалось запустить браузер.", MsgDlgType::Error, mbOK, 0);
}
