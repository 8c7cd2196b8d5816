#pragma once
// "Просмотр в браузере": the page as it stands in the editor, saved or not,
// shown in the user's web browser from a private copy (preview/place.h) that
// has a <base> naming the saved page's folder and its links within the page
// naming the copy (preview/base.h).
#include <string>
#include <string_view>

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

  const std::string& CopyPath() const { return copy_.Path(); }

 private:
  preview::PreviewFile copy_;
};
