// The centred question box: where it goes, and what its buttons, Escape and
// its close button answer.
#include "platform/centered_message.h"

#include <functional>
#include <string>
#include <utility>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "tests/app/document_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/gui_wait.h"

namespace {

// One placement: the window `over`, the box's width and height, and the left and top expected for
// the box.
struct CentreCase {
  const char* name;
  ScreenRect over;
  int width, height;
  int left, top;
};

// googletest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const CentreCase& c, std::ostream* os) { *os << c.name; }

class Centring : public testing::TestWithParam<CentreCase> {};

// Window and box are halved separately, each dropping its remainder, and the size passes through
// unchanged. For box_bigger_than_window, 100 div 2 + 10 - 301 div 2 = 50 + 10 - 150 = -90;
// rounding (100 - 301) / 2 down in one step would give -91.
TEST_P(Centring, HalvesDropTheirRemainder) {
  const CentreCase& c = GetParam();
  const ScreenRect placed = CenteredOver(c.over, c.width, c.height);
  EXPECT_EQ(placed.left, c.left);
  EXPECT_EQ(placed.top, c.top);
  EXPECT_EQ(placed.width, c.width);
  EXPECT_EQ(placed.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(Boxes, Centring,
                         testing::Values(
                             // 824 div 2 + 197 - 300 div 2, 554 div 2 + 98 - 120 div 2
                             CentreCase{"restored_main_window", {197, 98, 824, 554}, 300, 120, 459, 315},
                             CentreCase{"odd_sizes", {0, 0, 101, 51}, 31, 11, 35, 20},
                             CentreCase{"odd_window_even_box", {10, 20, 99, 77}, 40, 30, 39, 43},
                             CentreCase{"left_of_the_screen", {-300, -200, 801, 601}, 101, 51, 50, 75},
                             CentreCase{"box_bigger_than_window", {10, 10, 100, 100}, 301, 201, -90, -40}),
                         CaseName());

class QuestionBox : public DocumentFixture {
 protected:
  void TearDown() override {
    // The answerer outlives the test that set it and may hold references to that test's locals.
    // AskAndThen also counts on none being set, so that the box really runs modally.
    modal::SetMessageDlgAnswerer({});
    DocumentFixture::TearDown();
  }

  // Runs `act` on the box once it is shown modally, and returns its answer.
  int AskAndThen(const std::function<void(wxDialog&)>& act) {
    wxDialog* seen = nullptr;
    // Looks for the modal box among the top-level windows and, while there is none, queues itself
    // again. It is a named std::function because it has to refer to itself. Capturing locals by
    // reference is fine here: the question call below keeps this frame alive until the box is
    // answered.
    std::function<void()> poll = [&] {
      for (wxWindow* w : wxTopLevelWindows) {
        auto* d = dynamic_cast<wxDialog*>(w);
        if (d && d->IsModal() && d->IsShown()) {
          seen = d;
          WaitUntilPlaced(d);  // the window manager puts it in its place
          // Kept before `act` runs, since `act` normally ends the box; IsShownWhereItWasPut reads
          // it afterwards.
          placed_ = d->GetRect();
          act(*d);
          return;
        }
      }
      wxTheApp->CallAfter(poll);
    };
    // Must be queued before the question is asked: that call returns only once the box is
    // answered, and the box's own event loop is what runs the poll.
    wxTheApp->CallAfter(poll);
    const int answer = CenteredMessageDlg("Сохранить файл?", MsgDlgType::Confirmation, mbYes | mbNo | mbCancel, 0);
    EXPECT_NE(seen, nullptr);
    return answer;
  }

  // Raise only asks the window manager, and activation arrives later as an event, so this waits
  // until the active window belongs to the frame. The active window can be null in between, hence
  // the check before its parent is taken.
  void ActivateFrame() {
    frame_->Raise();
    ed().SetFocus();
    WaitFor([&] { return wxGetActiveWindow() && wxGetTopLevelParent(wxGetActiveWindow()) == frame_; });
  }

  wxRect placed_;
};

TEST_F(QuestionBox, ShowsTheQuestionIconTheTextAndThreeButtons) {
  modal::SetMessageDlgAnswerer([](const MessageDlgRequest&, wxDialog& box) {
    EXPECT_EQ(XRCCTRL(box, "Message", wxStaticText)->GetLabel(), wxString::FromUTF8("Сохранить файл?"));
    EXPECT_TRUE(XRCCTRL(box, "Image", wxStaticBitmap)->GetBitmap().IsOk());
    EXPECT_TRUE(box.FindWindow(wxID_YES)->IsShown());
    EXPECT_TRUE(box.FindWindow(wxID_NO)->IsShown());
    EXPECT_TRUE(box.FindWindow(wxID_CANCEL)->IsShown());
    // The OK button is part of the box even when mbOK is not asked for; it is hidden, not absent,
    // so FindWindow still finds it.
    EXPECT_FALSE(box.FindWindow(wxID_OK)->IsShown());
    return static_cast<int>(wxID_NO);
  });
  EXPECT_EQ(CenteredMessageDlg("Сохранить файл?", MsgDlgType::Confirmation, mbYes | mbNo | mbCancel, 0), wxID_NO);
}

// Every kind of box says what it is in its title.
TEST_F(QuestionBox, EachKindHasItsTitleAndIcon) {
  const std::pair<MsgDlgType, const char*> kinds[] = {
      {MsgDlgType::Warning, "Предупреждение"},
      {MsgDlgType::Error, "Ошибка"},
      {MsgDlgType::Information, "Информация"},
      {MsgDlgType::Confirmation, "Подтверждение"},
      {MsgDlgType::Custom, "zelto"},  // the plain message box
  };
  for (const auto& [kind, title] : kinds) {
    SCOPED_TRACE(title);
    std::string seen;
    // Set anew for each kind, because it captures this round's `seen` by reference.
    modal::SetMessageDlgAnswerer([&](const MessageDlgRequest&, wxDialog& box) {
      seen = box.GetTitle().utf8_string();
      EXPECT_TRUE(XRCCTRL(box, "Image", wxStaticBitmap)->GetBitmap().IsOk());
      return static_cast<int>(wxID_OK);
    });
    EXPECT_EQ(CenteredMessageDlg("текст", kind, mbOK, 0), wxID_OK);
    EXPECT_EQ(seen, title);
  }
}

TEST_F(QuestionBox, IsCentredOverTheActiveWindow) {
  for (const wxRect& where : {wxRect(197, 98, 824, 554), wxRect(40, 30, 301, 201), wxRect(600, 400, 777, 333)}) {
    frame_->SetSize(where);
    ActivateFrame();
    WaitUntilPlaced(frame_);
    MessageDlgRequest seen{};
    modal::SetMessageDlgAnswerer([&](const MessageDlgRequest& request, wxDialog& box) {
      // Copied out for the checks after the call; the box itself is compared here, while it still
      // exists.
      seen = request;
      EXPECT_EQ(box.GetPosition(), wxPoint(request.placed.left, request.placed.top));
      EXPECT_EQ(box.GetSize(), wxSize(request.placed.width, request.placed.height));
      return static_cast<int>(wxID_CANCEL);
    });
    CenteredMessageDlg("Сохранить файл?", MsgDlgType::Confirmation, mbYes | mbNo | mbCancel, 0);
    // Read back from the frame, not taken from `where`, since the window manager may have settled
    // on another place or size.
    const wxRect frame = frame_->GetRect();
    EXPECT_EQ(seen.over.left, frame.x);
    EXPECT_EQ(seen.over.top, frame.y);
    EXPECT_EQ(seen.over.width, frame.width);
    EXPECT_EQ(seen.over.height, frame.height);
    // The box's size is not fixed by the test, so the expected corner is worked out from the size
    // the request reports.
    const ScreenRect expected = CenteredOver(seen.over, seen.placed.width, seen.placed.height);
    EXPECT_EQ(seen.placed.left, expected.left);
    EXPECT_EQ(seen.placed.top, expected.top);
  }
}

TEST_F(QuestionBox, WithNoActiveWindowIsCentredOverTheMainWindow) {
  auto* main_window = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(300, 200), wxSize(500, 300));
  main_window->Show();
  wxTheApp->SetTopWindow(main_window);
  // The test's frame has to be the active window first, so that hiding it takes the active window
  // away.
  ActivateFrame();
  frame_->Hide();  // the window that was active is gone
  // Whether the window manager has given the focus to the window left yet, or
  // to none, or the toolkit still names the hidden window's control as the
  // one with the focus (as on a busy machine), the box goes over the main
  // window. That one may still be moved a little: wait until it rests.
  WaitUntilPlaced(main_window);
  MessageDlgRequest seen{};
  modal::SetMessageDlgAnswerer([&](const MessageDlgRequest& request, wxDialog&) {
    seen = request;
    return static_cast<int>(wxID_CANCEL);
  });
  CenteredMessageDlg("?", MsgDlgType::Confirmation, mbYes | mbNo | mbCancel, 0);
  // Read while the window still exists; the checks come after the cleanup.
  const wxRect main_rect = main_window->GetRect();
  // The application must not go on naming a window that is about to be destroyed as its top
  // window.
  wxTheApp->SetTopWindow(nullptr);
  main_window->Destroy();
  EXPECT_EQ(seen.over.left, main_rect.x);
  EXPECT_EQ(seen.over.top, main_rect.y);
  EXPECT_EQ(seen.over.width, main_rect.width);
  EXPECT_EQ(seen.over.height, main_rect.height);
}

// With no answerer set, this measures the real box on the screen, where the tests above compare
// the request.
TEST_F(QuestionBox, IsShownWhereItWasPut) {
  frame_->SetSize(wxRect(150, 120, 700, 500));
  ActivateFrame();
  WaitUntilPlaced(frame_);  // on a busy machine the window manager may still be moving it
  const wxRect frame = frame_->GetRect();
  EXPECT_EQ(AskAndThen([](wxDialog& d) { d.Close(); }), wxID_CANCEL);
  const ScreenRect expected =
      CenteredOver(ScreenRect{frame.x, frame.y, frame.width, frame.height}, placed_.width, placed_.height);
  EXPECT_EQ(placed_.x, expected.left);
  EXPECT_EQ(placed_.y, expected.top);
}

// Close() sends the same close event as the title bar's button.
TEST_F(QuestionBox, TheCloseButtonAnswersCancel) {
  EXPECT_EQ(AskAndThen([](wxDialog& d) { d.Close(); }), wxID_CANCEL);
}

TEST_F(QuestionBox, EscapeAnswersCancel) {
  EXPECT_EQ(AskAndThen([](wxDialog& d) {
              // Handed straight to the dialog as a char hook event, so the result does not depend
              // on which control has the keyboard focus.
              wxKeyEvent escape(wxEVT_CHAR_HOOK);
              escape.m_keyCode = WXK_ESCAPE;
              escape.SetEventObject(&d);
              d.ProcessWindowEvent(escape);
            }),
            wxID_CANCEL);
}

// Each answer ends its box, so every button gets a new one.
TEST_F(QuestionBox, EachButtonGivesItsAnswer) {
  for (const int id : {wxID_YES, wxID_NO, wxID_CANCEL}) {
    EXPECT_EQ(AskAndThen([id](wxDialog& d) {
                wxCommandEvent click(wxEVT_BUTTON, id);
                click.SetEventObject(d.FindWindow(id));
                // Processed at the button, as a real click is; being a command event, it travels
                // up to the dialog if the button leaves it unhandled.
                d.FindWindow(id)->ProcessWindowEvent(click);
              }),
              id);
  }
}

}  // namespace
