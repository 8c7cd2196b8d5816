// The centred box's answerer: it answers while it is installed, and only
// then. (The box's kinds, titles and icons: tests/app/document_message_test.cpp.)
#include "platform/modal.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>

namespace {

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
