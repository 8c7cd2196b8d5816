#pragma once
// A folder of its own for each file test, and the small helpers the file
// tests share.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/child.h"

inline std::string AllBytes() {
  std::string s;
  for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
  return s;
}

// The whole file; files under /proc, which report no size, too.
inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  return bytes;
}

inline void Spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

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
  void SetUp() override {
    std::string templ = (std::filesystem::temp_directory_path() / "zelto-file-io-XXXXXX").string();
    ASSERT_NE(::mkdtemp(&templ[0]), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    // A test may have made the folder read-only.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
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

  std::string dir_;
};
