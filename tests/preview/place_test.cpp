// The preview copy's place: a folder only the user may enter, one file for
// the process, replaced at each preview and gone when the process ends. File
// modes do not stop root: the writing runs as an unprivileged user.
#include "preview/place.h"

#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/file_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/child.h"

namespace {

constexpr const char* kNeedsRoot = "needs root, to run as two other users";

struct FolderCase {
  const char* name;
  const char* runtime_dir;
  std::string folder;
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

const FolderCase kFolders[] = {
    {"runtime_dir", "/run/user/1000", "/run/user/1000/zelto"},
    {"unset", nullptr, "/tmp/zelto-1000"},
    {"empty", "", "/tmp/zelto-1000"},
    {"relative_is_none", "run/user", "/tmp/zelto-1000"},
};

class Folder : public testing::TestWithParam<FolderCase> {};

TEST_P(Folder, IsInTheRuntimeFolderOrPrivateInTmp) {
  EXPECT_EQ(preview::PreviewFolder(GetParam().runtime_dir, 1000), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Environments, Folder, testing::ValuesIn(kFolders), CaseName());

class PreviewPlace : public FileIo {
 protected:
  std::string Folder() const { return Path("zelto"); }
};

// What the user sees of the place after `job` wrote there as that user.
std::string Written(preview::PreviewFile& file, std::initializer_list<std::string_view> pieces) {
  std::string error;
  return file.Write(pieces, &error) ? "written" : error;
}

TEST_F(PreviewPlace, IsAPrivateFolderWithOneFileForTheProcessReplacedAtEachPreview) {
  const testchild::Outcome outcome = AsUser([&] {
    preview::PreviewFile file(Folder(), 4242);
    std::string seen = Written(file, {"<head>", "<base>", "1"});
    const struct stat folder = StatOf(Folder());
    seen += " " + std::to_string(folder.st_mode & 07777) + " " + std::to_string(folder.st_uid == ::geteuid());
    seen += " " + Slurp(file.Path());
    seen += " " + Written(file, {"2"});
    seen += " " + Slurp(file.Path());
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) seen += " " + entry.path().string();
    return seen;
  });
  ASSERT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.answer,
            "written " + std::to_string(0700) + " 1 <head><base>1 written 2 " + Folder() + "/preview-4242.html");
}

TEST_F(PreviewPlace, IsGoneWhenTheProcessEnds) {
  // Another process's copy keeps the folder.
  ASSERT_EQ(::mkdir(Folder().c_str(), 0700), 0);
  Spit(Folder() + "/preview-1.html", "other");
  const testchild::Outcome outcome = AsUser([&] {
    preview::PreviewFile file(Folder(), ::getpid());
    const std::string written = Written(file, {"x"});
    return written + " " + file.Path();
  });
  ASSERT_TRUE(outcome.finished);
  ASSERT_EQ(outcome.answer.substr(0, 8), "written ");
  EXPECT_FALSE(std::filesystem::exists(outcome.answer.substr(8)));
  EXPECT_EQ(Names("zelto"), std::set<std::string>{"preview-1.html"});

  // The last copy takes the folder with it.
  ASSERT_EQ(::unlink((Folder() + "/preview-1.html").c_str()), 0);
  const testchild::Outcome last = AsUser([&] {
    preview::PreviewFile file(Folder(), ::getpid());
    return Written(file, {"x"});
  });
  ASSERT_TRUE(last.finished);
  EXPECT_EQ(last.answer, "written");
  EXPECT_FALSE(std::filesystem::exists(Folder()));
}

// Copies of processes that were killed stay only until the next preview.
TEST_F(PreviewPlace, TheFirstPreviewRemovesTheCopiesOfEndedProcesses) {
  const pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const std::string live = "preview-" + std::to_string(::getpid()) + ".html";
  ASSERT_EQ(::mkdir(Folder().c_str(), 0700), 0);
  for (const std::string& name :
       {live, "preview-" + std::to_string(ended) + ".html", std::string("preview-x.html"), std::string("notes.txt")})
    Spit(Folder() + "/" + name, "old");
  const testchild::Outcome outcome = AsUser([&] {
    preview::PreviewFile file(Folder(), 4242);
    const std::string written = Written(file, {"x"});
    if (written != "written") return written;
    std::string names;
    for (const std::string& name : Names("zelto")) names += name + "/";
    return names;
  });
  ASSERT_TRUE(outcome.finished);
  std::string expected;
  for (const std::string& name : std::set<std::string>{"notes.txt", "preview-4242.html", live, "preview-x.html"})
    expected += name + "/";
  EXPECT_EQ(outcome.answer, expected);
}

TEST_F(PreviewPlace, AFolderOthersMayEnterIsClosedToThem) {
  ASSERT_EQ(::mkdir(Folder().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(Folder().c_str(), 0755), 0);  // whatever the umask
  const testchild::Outcome outcome = AsUser([&] {
    preview::PreviewFile file(Folder(), 7);
    const std::string written = Written(file, {"x"});
    return written + " " + std::to_string(StatOf(Folder()).st_mode & 07777);
  });
  ASSERT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.answer, "written " + std::to_string(0700));
}

TEST_F(PreviewPlace, ALinkInPlaceOfTheFolderIsRefused) {
  ASSERT_EQ(::mkdir(Path("elsewhere").c_str(), 0700), 0);
  ASSERT_EQ(::symlink(Path("elsewhere").c_str(), Folder().c_str()), 0);
  const testchild::Outcome outcome = AsUser([&] {
    preview::PreviewFile file(Folder(), 7);
    return Written(file, {"x"});
  });
  ASSERT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.answer, "Unable to create file \"" + Folder() + "/preview-7.html\"");
  EXPECT_TRUE(Names("elsewhere").empty());
}

// In a shared /tmp anyone may have made the folder first.
TEST_F(PreviewPlace, AFolderOfAnotherUserIsRefused) {
  if (!testchild::CanSwitchUser()) GTEST_SKIP() << kNeedsRoot;
  ASSERT_EQ(::chmod(dir_.c_str(), 01777), 0);
  ASSERT_EQ(::mkdir(Folder().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(Folder().c_str(), 0777), 0);
  ASSERT_EQ(::chown(Folder().c_str(), testchild::kOtherUser, testchild::kOtherUser), 0);
  const testchild::Outcome outcome = testchild::RunAs(testchild::kUser, [&] {
    preview::PreviewFile file(Folder(), 7);
    return Written(file, {"x"});
  });
  ASSERT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.answer, "Unable to create file \"" + Folder() + "/preview-7.html\"");
  EXPECT_TRUE(Names("zelto").empty());
}

TEST_F(PreviewPlace, AnotherUserCannotReadTheCopy) {
  if (!testchild::CanSwitchUser()) GTEST_SKIP() << kNeedsRoot;
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  ASSERT_EQ(::chown(dir_.c_str(), testchild::kUser, testchild::kUser), 0);
  // The writer stays alive while the other user tries: its copy is removed when it ends.
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    if (!testchild::BecomeUser(testchild::kUser)) ::_exit(1);
    {
      preview::PreviewFile file(Folder(), 7);
      std::string error;
      const char ok = file.Write({"secret"}, &error) ? '1' : '0';
      (void)!::write(ready[1], &ok, 1);
      char go;
      (void)!::read(done[0], &go, 1);
    }
    ::_exit(0);
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  EXPECT_EQ(ok, '1');
  const std::string copy = Folder() + "/preview-7.html";
  const testchild::Outcome other = testchild::RunAs(testchild::kOtherUser, [&] {
    const int fd = ::open(copy.c_str(), O_RDONLY);
    DIR* listing = ::opendir(Folder().c_str());
    const std::string seen = std::string(fd < 0 ? "unreadable" : "read") + (listing ? " listed" : " unlisted");
    if (fd >= 0) ::close(fd);
    if (listing) ::closedir(listing);
    return seen;
  });
  (void)!::write(done[1], "x", 1);
  int status = 0;
  ::waitpid(writer, &status, 0);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
  ASSERT_TRUE(other.finished);
  EXPECT_EQ(other.answer, "unreadable unlisted");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(std::filesystem::exists(copy));
}

}  // namespace
