#pragma once
// "Просмотр в браузере": the page as it stands in the editor, saved or not,
// shown in the user's web browser from a private copy (preview/place.h) that
// has a <base> naming the saved page's folder and its links within the page
// naming the copy (preview/base.h).
#include <string>
#include <string_view>
#include <vector>

#include "preview/base.h"
#include "preview/place.h"

class PagePreview {
 public:
  // The copy lives in the folder for this user and environment, and goes
  // when this object does.
  PagePreview() = default;

  // The bytes Save would write for the text: `body`, where the base and the
  // links go, then `tail` as it is.
  struct Page {
    std::string_view body;
    std::string_view tail;
  };

  // Writes the page, with the base for a page at `page_path` (none for an
  // unnamed page, empty path), over the copy, and opens the copy in the
  // browser. A box says when either fails.
  void Show(const Page& page, const std::string& page_path);

  // Writes the copy the pane beside the editor shows (preview/base.h,
  // PaneInserts) over the same file, without a box: false with the message in
  // *error when it cannot be written.
  bool WritePaneCopy(const Page& page, const std::string& page_path, std::string_view charset, std::string* error);

  const std::string& CopyPath() const { return copy_.Path(); }

 private:
  // The page with the inserts PreviewInserts or PaneInserts makes for it.
  using MakeInserts = std::vector<preview::Insert> (*)(std::string_view body, const std::string& page_path,
                                                       const std::string& copy_url, std::string_view charset);
  bool Write(const Page& page, const std::string& page_path, std::string_view charset, MakeInserts inserts,
             std::string* error);

  preview::PreviewFile copy_;
};
