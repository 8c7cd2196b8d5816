#include "preview/page_preview.h"

#include <new>
#include <string_view>
#include <vector>

#include "platform/browser.h"
#include "platform/centered_message.h"
#include "platform/file_io.h"
#include "preview/base.h"

void PagePreview::Show(const Page& page, const std::string& page_path) {
  std::string error;
  bool written = false;
  try {
    if (copy_.MakeFolder()) {
      const std::string_view body = page.body;
      std::vector<std::string_view> pieces;
      std::size_t from = 0;
      const std::vector<preview::Insert> inserts = preview::PreviewInserts(body, page_path, preview::FileUrl(copy_.Path()));
      for (const preview::Insert& insert : inserts) {
        pieces.push_back(body.substr(from, insert.at - from));
        pieces.push_back(insert.text);
        from = insert.at;
      }
      pieces.push_back(body.substr(from));
      pieces.push_back(page.tail);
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
