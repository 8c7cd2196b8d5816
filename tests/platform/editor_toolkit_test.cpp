// The editor's work-arounds that reach into the toolkit: what each expects of
// the toolkit, so that a toolkit that changes makes these fail.
#include "platform/editor_toolkit.h"

#include <gtest/gtest.h>

#include <string>
#include <wx/stc/stc.h>

#include "platform/editor.h"
#include "tests/support/editor_frame.h"
#include "tests/support/gui_wait.h"

namespace {

using EditorTest = WithEditorFrame<>;

// A run of changes between a resize and the toolkit's answer to it (the size
// is kept at hand while the changes go in): the control still hears of its
// new size.
TEST_F(EditorTest, AResizeThatCrossesARunOfChangesStillReachesTheControl) {
  wxStyledTextCtrl* c = frame_->control();
  frame_->Start("a\nb\nc");
  ASSERT_TRUE(WaitFor([&] { return c->LinesOnScreen() > 10; }));
  const int lines = c->LinesOnScreen();
  c->SetSize(c->GetSize().x, c->GetSize().y / 2);
  ed().ReplaceEach({{1, 2, "x"}, {3, 4, "y"}});
  ed().Undo();
  EXPECT_TRUE(WaitFor([&] { return c->LinesOnScreen() < lines; })) << c->LinesOnScreen() << " of " << lines;
}

// What WithSteadySize expects of wxGTK. When one of these fails after a
// toolkit update, the work-around no longer does what it says: see whether
// the toolkit now keeps the size itself (then the work-around can go), or
// how it keeps it now.
#ifdef __WXGTK__
std::string Lines(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += "line\n";
  return lines;
}

// Why it is there: once a scroll bar comes or goes, wx works the size out
// from the theme at every call, and goes on doing so while events are
// handled, until the window is resized.
TEST_F(EditorTest, TheToolkitForgetsTheSizeWhenAScrollBarComesOrGoes) {
  wxStyledTextCtrl* c = frame_->control();
  ASSERT_TRUE(WaitFor([&] { return c->LinesOnScreen() > 10; }));
  frame_->Start(Lines(c->LinesOnScreen() * 3));  // a scroll bar comes
  PumpEvents(20);
  EXPECT_FALSE(c->m_useCachedClientSize);
  c->SetSize(c->GetSize().x, c->GetSize().y - 10);
  ASSERT_TRUE(WaitFor([&] { return c->m_useCachedClientSize; }));
  frame_->Start("a");  // the scroll bar goes
  PumpEvents(20);
  EXPECT_FALSE(c->m_useCachedClientSize);
}

// What it does: while it runs the toolkit answers the size from its record,
// which holds the size as it was; afterwards the record is as before.
TEST_F(EditorTest, WhileChangesGoInTheSizeIsAnsweredFromTheToolkitsRecord) {
  wxStyledTextCtrl* c = frame_->control();
  ASSERT_TRUE(WaitFor([&] { return c->LinesOnScreen() > 10; }));
  frame_->Start(Lines(c->LinesOnScreen() * 3));
  PumpEvents(20);
  ASSERT_FALSE(c->m_useCachedClientSize);
  const wxSize size = c->GetClientSize();
  const wxSize record(c->m_clientWidth, c->m_clientHeight);
  bool ran = false;
  editortoolkit::WithSteadySize(c, [&] {
    ran = true;
    EXPECT_TRUE(c->m_useCachedClientSize);
    EXPECT_EQ(c->GetClientSize(), size);
    // The record is what the toolkit answers from, not the theme.
    c->m_clientWidth = size.x - 1;
    EXPECT_EQ(c->GetClientSize().x, size.x - 1);
    c->m_clientWidth = size.x;
  });
  EXPECT_TRUE(ran);
  EXPECT_FALSE(c->m_useCachedClientSize);
  EXPECT_EQ(wxSize(c->m_clientWidth, c->m_clientHeight), record);
  EXPECT_EQ(c->GetClientSize(), size);
}
#endif

}  // namespace
