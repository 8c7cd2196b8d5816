#pragma once
// A folder of its own for each file test, and the small helpers the file
// tests share.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/child.h"
#include "tests/support/files.h"

// What lstat says; a file that is not there gives all zeros.
inline struct stat StatOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) st = {};
  return st;
}

inline mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

inline mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Permission bits do not stop root; tests that rely on them say so and skip.
inline bool RunningAsRoot() { return ::geteuid() == 0; }

class FileIo : public testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  // Runs `job` as an unprivileged user: when this is root, as
  // testchild::kUser, to whom the folder and all in it are given first;
  // otherwise as this user.
  testchild::Outcome AsUser(const std::function<std::string()>& job) {
    if (!testchild::CanSwitchUser()) return testchild::Run(job);
    const uid_t user = testchild::kUser;
    EXPECT_EQ(::lchown(dir_.c_str(), user, user), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_))
      EXPECT_EQ(::lchown(entry.path().c_str(), user, user), 0) << entry.path();
    return testchild::RunAs(user, job);
  }
  std::set<std::string> Names(const std::string& sub = "") const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(sub.empty() ? dir_ : Path(sub)))
      names.insert(entry.path().filename().string());
    return names;
  }

  TempFolder folder_{"file-io"};
  const std::string dir_ = folder_.Dir();
};
