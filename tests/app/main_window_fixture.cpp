/*
 * Brings the window up and takes it down around each test, and drives it by command id, by the
 * real pointer, or while a modal dialog blocks the caller. SetUp and TearDown wait on the event
 * loop, because the window manager's answers and the window's deletion come through it. The modal
 * driver queues a poll, which queues itself again until the dialog is up or 30 seconds have
 * passed.
 */
#include "tests/app/main_window_fixture.h"

#include <chrono>
#include <memory>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>

#include "platform/editor.h"
#include "tests/support/gui_wait.h"

void MainWindowTest::SetUp() {
  form = new TForm1();
  form->Show();
  form->Raise();
  ASSERT_TRUE(WaitFor([&] { return form->IsMaximized() && form->IsActive(); }));
  // Let the window manager's resizes settle before anything is measured.
  WaitUntilPlaced(form.get());
}

void MainWindowTest::TearDown() {
  // Destroy, not Close: a test that left changes would meet the close question.
  if (form) form->Destroy();
  WaitFor([&] { return !form; });
}

void MainWindowTest::RunCommand(const char* id) {
  wxCommandEvent event(wxEVT_MENU, TForm1::CommandId(id));
  event.SetEventObject(form.get());
  form->ProcessWindowEvent(event);
}

void MainWindowTest::Click(wxWindow* control) {
  wxUIActionSimulator sim;
  sim.MouseMove(control->GetScreenRect().GetPosition() + control->GetSize() / 2);
  PumpEvents(30);
  sim.MouseClick();
  PumpEvents(100);
}

namespace {
struct ModalWatch {
  std::function<wxDialog*()> dialog;
  std::function<void(wxDialog&)> look;
  std::chrono::steady_clock::time_point give_up;
  bool over = false;
};

void Poll(const std::shared_ptr<ModalWatch>& w) {
  if (w->over) return;
  wxDialog* d = w->dialog();
  const bool up = d && d->IsModal() && d->IsShownOnScreen();
  if (up) w->look(*d);
  if (up || std::chrono::steady_clock::now() > w->give_up) {
    w->over = true;
    if (d && d->IsModal()) d->Close();
    return;
  }
  wxTheApp->CallAfter([w] { Poll(w); });
}
}  // namespace

void WhileModal(const std::function<wxDialog*()>& dialog, const std::function<void(wxDialog&)>& look,
                const std::function<void()>& show) {
  auto watch = std::make_shared<ModalWatch>(
      ModalWatch{dialog, look, std::chrono::steady_clock::now() + std::chrono::seconds(30)});
  // Queued before show(), which does not return while the dialog is modal: the poll runs from the
  // dialog's own event loop.
  wxTheApp->CallAfter([watch] { Poll(watch); });
  show();
  EXPECT_TRUE(watch->over) << "the dialog never came up modal";
  // Stops a poll still queued, whose callbacks may refer to locals of the caller that are about to
  // go.
  watch->over = true;
}

std::string Text(const wxString& label) { return wxControl::RemoveMnemonics(label).utf8_string(); }
