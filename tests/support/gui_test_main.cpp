// GoogleTest main for tests that build real windows: the wx application is set
// up once per process, then every test makes the windows it needs.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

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
  if (!wxEntryStart(argc, argv)) return 2;
  int result = 2;
  if (wxTheApp->CallOnInit()) result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
