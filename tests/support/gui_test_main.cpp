// GoogleTest main for tests that build real windows: the wx application is set
// up once per process, then every test makes the windows it needs.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "forms/forms.h"

namespace {
class TestApp : public wxApp {
 public:
  bool OnInit() override {
    LoadForms();
    return true;
  }
};
}  // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing the tests (ctest's discovery at build time) needs no display.
  if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  // What the program keeps between runs (recovery copies, recent files, the
  // toolkit's own list) goes to a folder of this run, not to the home folder
  // of whoever runs the tests. Tests that look at it set their own.
  std::string home = (std::filesystem::temp_directory_path() / "zelto-gui-test-XXXXXX").string();
  if (!::mkdtemp(home.data())) return 2;
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
    ::setenv(name, (home + "/" + name).c_str(), 1);
  struct Removed {
    std::string folder;
    ~Removed() {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  } removed{home};
  if (!wxEntryStart(argc, argv)) return 2;
  int result = 2;
  if (wxTheApp->CallOnInit()) result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
