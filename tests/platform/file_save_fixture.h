#pragma once
// What the save tests share: a save's answer, and files and folders made
// with a given owner and mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_io.h"
#include "tests/platform/file_fixture.h"

inline constexpr const char* kNeedsRoot = "needs root, to make files of other users and to run as them";

// What a save answers: "saved", or the message.
inline std::string Save(const std::string& path, const std::string& bytes) {
  std::string error;
  return fileio::WriteFileAtomically(path, bytes, &error) ? "saved" : error;
}

inline std::string CreateError(const std::string& path) { return "Unable to create file \"" + path + "\""; }

inline void Own(const std::string& path, uid_t uid, gid_t gid) { EXPECT_EQ(::lchown(path.c_str(), uid, gid), 0) << path; }

inline void MakeFolder(const std::string& path, mode_t mode, uid_t owner = 0) {
  ASSERT_TRUE(std::filesystem::create_directory(path)) << path;
  Own(path, owner, owner);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

inline void MakeFile(const std::string& path, const std::string& bytes, mode_t mode, uid_t owner, gid_t group) {
  Spit(path, bytes);
  Own(path, owner, group);  // before the mode: a new owner clears the set-id bits
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}
