// The stock boxes: each kind has its title and its icon. The centred box's
// answerer: it answers while it is installed, and only then.
#include "platform/modal.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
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

TEST(MessageDlgAnswerer, AnswersWhileInstalledAndSeesTheRequestAndTheBox) {
  wxDialog box(nullptr, wxID_ANY, "box");
  const MessageDlgRequest request{"Сохранить изменения?", MsgDlgType::Confirmation, mbYes | mbNo, 0, {}, {1, 2, 3, 4}};
  EXPECT_FALSE(modal::AnswerMessageDlg(request, box));
  modal::SetMessageDlgAnswerer([&box](const MessageDlgRequest& seen, wxDialog& shown) {
    EXPECT_EQ(seen.text, "Сохранить изменения?");
    EXPECT_EQ(seen.buttons, mbYes | mbNo);
    EXPECT_EQ(seen.placed.height, 4);
    EXPECT_EQ(&shown, &box);
    return wxID_NO;
  });
  EXPECT_EQ(modal::AnswerMessageDlg(request, box), std::optional<int>(wxID_NO));
  modal::SetMessageDlgAnswerer({});
  EXPECT_FALSE(modal::AnswerMessageDlg(request, box));
}

}  // namespace
