// What "Просмотр в браузере" shows, in a real browser engine (WebKitGTK
// through wxWebView) given the address the browser would get: pictures load
// from beside the page, and a link within the page stays in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/webview.h>

#include "app/document_commands.h"
#include "platform/browser.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/files.h"
#include "tests/support/gui_wait.h"

namespace {

// Shows a page through the main window's preview command and loads the address this yields in a
// real web view. SetUp puts in a launcher that only records addresses, Preview writes the page and
// its picture, opens the page, runs the command and waits for the engine to finish. The test then
// asks the engine about the result through scripts. The environment and the launcher must be set
// before the main window is made, and TearDown puts them back after it.
class PreviewInEngine : public MainWindowTest {
 protected:
  void SetUp() override {
    const std::string runtime = dir_ + "/run";
    ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_runtime_ = old;
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    browser::SetLauncher([this](const std::string& url) {
      urls_.push_back(url);
      return true;
    });
    MainWindowTest::SetUp();
  }

  void TearDown() override {
    if (frame_) frame_->Destroy();
    MainWindowTest::TearDown();
    browser::SetLauncher({});
    if (old_runtime_) ::setenv("XDG_RUNTIME_DIR", old_runtime_->c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
  }

  // The page as F9 shows it, opened in the engine.
  wxWebView* Preview(const std::string& page) {
    const std::string folder = dir_ + "/мой сайт";
    std::filesystem::create_directory(folder);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    // The width of 7 is the number the test later reads back from the engine.
    EXPECT_TRUE(wxImage(7, 5).SaveFile(wxString::FromUTF8(folder + "/a.png"), wxBITMAP_TYPE_PNG));
    Spit(folder + "/page.htm", page);
    EXPECT_TRUE(form->Documents().OpenFile(folder + "/page.htm"));
    RunCommand("BrowserPreview");
    if (urls_.size() != 1) return nullptr;
    frame_ = new wxFrame(nullptr, wxID_ANY, "engine", wxDefaultPosition, wxSize(600, 400));
    wxWebView* view = wxWebView::New(frame_, wxID_ANY, wxString::FromUTF8(urls_[0]));
    frame_->Show();
    // Readiness alone is not enough: a document shown before this one can be complete too, so the
    // address must match as well.
    if (!WaitFor([&] { return Run(view, "location.href") == urls_[0] && Run(view, "document.readyState") == "complete"; },
                 20000))
      return nullptr;
    return view;
  }

  static std::string Run(wxWebView* view, const char* script) {
    wxString result;
    // This text equals none of the expected values, so a script that fails keeps a wait going or
    // fails a comparison.
    if (!view->RunScript(script, &result)) return "(no answer)";
    return result.utf8_string();
  }

  TempFolder folder_{"engine"};
  const std::string dir_ = folder_.Dir();
  // Empty means the variable was not set, so TearDown removes it rather than leaving it blank.
  std::optional<std::string> old_runtime_;
  std::vector<std::string> urls_;
  wxFrame* frame_ = nullptr;
};

TEST_F(PreviewInEngine, ALinkWithinThePageStaysInItAndPicturesLoadFromBesideThePage) {
  wxWebView* view = Preview(
      "<html><head><title>t</title></head><body><h1 id=\"top\">Начало</h1><img src=\"a.png\">"
      "<div style=\"height:5000px\"></div><a id=\"go\" href=\"#top\">наверх</a></body></html>\n");
  ASSERT_TRUE(view);
  // A picture that did not load has a natural width of 0.
  EXPECT_EQ(Run(view, "String(document.images[0].naturalWidth)"), "7");

  // The mark lives on the page's window object, so loading another document would lose it.
  Run(view, "window.zeltoMark = 'this page'; document.getElementById('go').click()");
  WaitFor([&] { return Run(view, "location.href") != urls_[0]; }, 10000);
  EXPECT_EQ(Run(view, "location.href"), urls_[0] + "#top");
  EXPECT_EQ(Run(view, "String(window.zeltoMark)"), "this page") << "another page was loaded";
}

}  // namespace
