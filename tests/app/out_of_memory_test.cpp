// A command that runs out of memory is reported in a box, and the program
// goes on; any other exception is left to the toolkit's own handling.
#include "app/out_of_memory.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>
#include <wx/defs.h>

#include "platform/modal.h"

namespace {

class OutOfMemory : public testing::Test {
 protected:
  void SetUp() override {
    modal::SetMessageDlgAnswerer([this](const MessageDlgRequest& request, wxDialog&) {
      EXPECT_EQ(request.kind, MsgDlgType::Error);
      EXPECT_EQ(request.buttons, unsigned{mbOK});
      boxes_.push_back(request.text);
      return static_cast<int>(wxID_OK);
    });
  }
  void TearDown() override { modal::SetMessageDlgAnswerer({}); }
  std::vector<std::string> boxes_;
};

TEST_F(OutOfMemory, IsReportedAndHandled) {
  try {
    throw std::bad_alloc();
  } catch (...) {
    EXPECT_TRUE(ReportOutOfMemory());
  }
  EXPECT_EQ(boxes_, std::vector<std::string>{kOutOfMemoryMessage});
}

TEST_F(OutOfMemory, OtherExceptionsAreNotItsBusiness) {
  try {
    throw std::runtime_error("other");
  } catch (...) {
    EXPECT_FALSE(ReportOutOfMemory());
    // The exception is still the one being handled, for the toolkit to rethrow.
    EXPECT_THROW(throw, std::runtime_error);
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(OutOfMemory, TheNetUnderEveryCommandReportsAnyExceptionAndGoesOn) {
  const auto report = [](auto thrown) {
    try {
      throw thrown;
    } catch (...) {
      ReportCommandFailure();
    }
  };
  report(std::bad_alloc());
  report(std::out_of_range("basic_string::substr"));
  report(42);
  EXPECT_EQ(boxes_, (std::vector<std::string>{kOutOfMemoryMessage,
                                               std::string(kCommandFailedMessage) + ": basic_string::substr.",
                                               std::string(kCommandFailedMessage) + "."}));
}

}  // namespace
