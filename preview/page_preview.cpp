/*
 * Builds a copy of a page with extra text spliced in, writes it out, and either opens it in the
 * browser or leaves it for the pane. Both routes share Write and differ in the function that picks
 * the inserts. The copy's folder is made before anything else, and the inserts carry the copy's
 * URL.
 */
#include "preview/page_preview.h"

#include <new>
#include <string_view>
#include <vector>

#include "platform/browser.h"
#include "platform/centered_message.h"
#include "platform/file_io.h"

namespace {

// The charset goes unused; the parameter is there so that both functions fit MakeInserts.
std::vector<preview::Insert> BrowserInserts(std::string_view body, const std::string& page_path,
                                            const std::string& copy_url, std::string_view) {
  return preview::PreviewInserts(body, page_path, copy_url);
}

std::vector<preview::Insert> PaneInserts(std::string_view body, const std::string& page_path,
                                         const std::string& copy_url, std::string_view charset) {
  return preview::PaneInserts(body, page_path, copy_url, charset);
}

}  // namespace

bool PagePreview::Write(const Page& page, const std::string& page_path, std::string_view charset,
                        MakeInserts make_inserts, std::string* error) {
  try {
    if (!copy_.MakeFolder()) {
      *error = fileio::CreateError(copy_.Path());
      return false;
    }
    const std::string_view body = page.body;
    // Views into the page and into `inserts`, not copies: both must stay alive and unchanged until
    // copy_.Write returns.
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    const std::vector<preview::Insert> inserts = make_inserts(body, page_path, preview::FileUrl(copy_.Path()), charset);
    // Offsets must not descend: with inserts at 5 and 9 in a 12-byte body, the pieces are bytes
    // 0-4, insert, 5-8, insert, 9-11, then the tail.
    for (const preview::Insert& insert : inserts) {
      pieces.push_back(body.substr(from, insert.at - from));
      pieces.push_back(insert.text);
      from = insert.at;
    }
    pieces.push_back(body.substr(from));
    pieces.push_back(page.tail);
    return copy_.Write(pieces, error);
  } catch (const std::bad_alloc&) {
    *error = fileio::CreateError(copy_.Path());
    return false;
  }
}

void PagePreview::Show(const Page& page, const std::string& page_path) {
  std::string error;
  if (!Write(page, page_path, {}, &BrowserInserts, &error)) {
    CenteredMessageDlg(error, MsgDlgType::Error, mbOK, 0);
    return;
  }
  if (!browser::Open(preview::FileUrl(copy_.Path())))
    CenteredMessageDlg("Не удалось запустить браузер.", MsgDlgType::Error, mbOK, 0);
}

bool PagePreview::WritePaneCopy(const Page& page, const std::string& page_path, std::string_view charset,
                                std::string* error) {
  return Write(page, page_path, charset, &PaneInserts, error);
}
