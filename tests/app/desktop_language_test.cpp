// Under a Russian desktop the toolkit's own captions are Russian: the buttons
// of the close question read "Да", "Нет", "Отмена".
#include <clocale>
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <wx/dialog.h>
#include <wx/intl.h>

#include "platform/centered_message.h"
#include "app/zelto_app.h"

namespace {

// The caption GTK draws on a button. A button that names a stock item shows
// GTK's own caption for it, whatever wx holds as its label, so this reads the
// GTK button itself (found in the running process, as the tests do not build
// against GTK's headers).
std::string ShownCaption(wxWindow* button) {
  using GetLabel = const char* (*)(void*);
  using GetUseStock = int (*)(void*);
  const auto get_label = reinterpret_cast<GetLabel>(dlsym(RTLD_DEFAULT, "gtk_button_get_label"));
  const auto get_use_stock = reinterpret_cast<GetUseStock>(dlsym(RTLD_DEFAULT, "gtk_button_get_use_stock"));
  if (!get_label || !get_use_stock) return "(GTK not found)";
  const char* label = get_label(button->GetHandle());
  std::string caption = label ? label : "";
  if (get_use_stock(button->GetHandle())) return "(GTK's stock caption for " + caption + ")";
  std::string shown;
  for (const char c : caption)
    if (c != '_') shown += c;  // the mnemonic mark
  return shown;
}

TEST(DesktopLanguage, QuestionBoxButtonsFollowARussianDesktop) {
  ::setenv("LC_ALL", "ru_RU.UTF-8", 1);
  ::unsetenv("LANGUAGE");
  ASSERT_TRUE(std::setlocale(LC_ALL, "")) << "ru_RU.UTF-8 is not generated: run scripts/setup.sh";
  std::setlocale(LC_ALL, "C");
  wxLocale locale;
  UseDesktopLanguage(locale);

  std::string yes, no, cancel;
  modal::SetMessageDlgAnswerer([&](const MessageDlgRequest&, wxDialog& box) {
    yes = ShownCaption(box.FindWindow(wxID_YES));
    no = ShownCaption(box.FindWindow(wxID_NO));
    cancel = ShownCaption(box.FindWindow(wxID_CANCEL));
    return static_cast<int>(wxID_CANCEL);
  });
  CenteredMessageDlg("Сохранить файл?", MsgDlgType::Confirmation, mbYes | mbNo | mbCancel, 0);
  modal::SetMessageDlgAnswerer({});
  EXPECT_EQ(yes, "Да");
  EXPECT_EQ(no, "Нет");
  EXPECT_EQ(cancel, "Отмена");
}

// Numbers keep their decimal point under a desktop whose numbers use a comma.
TEST(DesktopLanguage, NumbersKeepTheDecimalPoint) {
  ::setenv("LC_ALL", "ru_RU.UTF-8", 1);
  wxLocale locale;
  UseDesktopLanguage(locale);
  EXPECT_EQ(std::string(std::localeconv()->decimal_point), ".");
  EXPECT_EQ(std::strtod("1.5", nullptr), 1.5);
}

}  // namespace
