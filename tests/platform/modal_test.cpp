// The stock boxes: each kind has its title and its icon.
#include "platform/modal.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>

namespace {

struct BoxCase {
  modal::BoxKind kind;
  const char* title;
  long icon;
};

TEST(StockBox, EachKindHasItsTitleAndIcon) {
  const BoxCase cases[] = {
      {modal::BoxKind::Error, "Ошибка", wxICON_ERROR},
      {modal::BoxKind::Message, "zelto", wxICON_INFORMATION},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.title);
    const auto box = modal::MakeBox(nullptr, c.kind, "Unable to open file \"файл.htm\"");
    EXPECT_EQ(box->GetTitle().utf8_string(), c.title);
    EXPECT_EQ(box->GetMessage().utf8_string(), "Unable to open file \"файл.htm\"");
    EXPECT_EQ(box->GetMessageDialogStyle() & wxICON_MASK, c.icon);
    EXPECT_TRUE(box->GetMessageDialogStyle() & wxOK);
  }
}

}  // namespace
