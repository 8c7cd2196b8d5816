#pragma once
// Names each case of a parameterised suite after the case's own `name`, so that
// ctest lists "Files/SplitJoin.SplitsAtEveryLineEndAndWritesTheRecordedOne/crlf"
// rather than a number. A name holds letters, digits and underscores only and
// is unique in its table. Each case type also has a PrintTo beside it that
// prints the name, so that no message shows the case as raw bytes.
#include <gtest/gtest.h>

#include <string>

struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};
