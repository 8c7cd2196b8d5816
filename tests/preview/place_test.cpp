// The preview copy's place: a folder only the user may enter, one file for
// the process, replaced at each preview and gone when the process ends. File
// modes do not stop root: the writing runs as an unprivileged user.
#include "preview/place.h"

#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/file_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/child.h"

namespace {

// Checks where the preview copy is put, who can get at it and when it disappears. The first tests
// ask which runtime or temp folder is accepted; the others make a PreviewFile, write through it
// and look at the folder, its mode and the files left in it. Most of this runs under another user
// through AsUser, RunAs or a forked writer, which sends back one string of what it saw for the
// test to compare. The copy goes when its PreviewFile is destroyed, so what must be seen of it is
// gathered before that.
constexpr const char* kNeedsRoot = "needs root, to run as two other users";

// A variable that is unset, empty or relative counts as none, and /tmp is used instead.
TEST(TempFolder, IsAnAbsoluteTmpdirOrTmp) {
  EXPECT_EQ(preview::TempFolder("/var/tmp/u"), "/var/tmp/u");
  EXPECT_EQ(preview::TempFolder(nullptr), "/tmp");
  EXPECT_EQ(preview::TempFolder(""), "/tmp");
  EXPECT_EQ(preview::TempFolder("tmp"), "/tmp");
}

// What a write says: "written", or why not.
std::string Written(preview::PreviewFile& file, std::initializer_list<std::string_view> pieces) {
  // The reason for a failure becomes the answer itself, so it shows up in the failed comparison.
  std::string error;
  return file.Write(pieces, &error) ? "written" : error;
}

class PreviewPlace : public FileIo {
 protected:
  // Only the path: nothing is made here, so each test decides what stands in that place before the
  // first write.
  std::string Folder() const { return Path("zelto"); }
};

// The runtime folder is used only when nobody else can have put anything in
// it: otherwise each process makes a folder of its own.
struct RuntimeCase {
  const char* name;
  // May change the folder or put something beside it, and returns the value to try; an empty
  // string means the variable is unset.
  std::function<std::string(const std::string& made)> runtime_dir;  // from a folder made 0700
  bool used;
};
// Lets a failing case be printed by its name.
void PrintTo(const RuntimeCase& c, std::ostream* os) { *os << c.name; }

const RuntimeCase kRuntimes[] = {
    {"private", [](const std::string& made) { return made; }, true},
    {"unset", [](const std::string&) { return std::string(); }, false},
    {"relative", [](const std::string&) { return std::string("run/user"); }, false},
    {"missing", [](const std::string& made) { return made + "/gone"; }, false},
    {"open_to_others",
     [](const std::string& made) {
       ::chmod(made.c_str(), 0711);
       // Others may only enter the folder now, not list or write it, and that is already enough to
       // turn it down.
       return made;
     },
     false},
    {"a_link", [](const std::string& made) {
       // The target is itself private, so the link is the only reason for refusal.
       const std::string link = made + "-link";
       EXPECT_EQ(::symlink(made.c_str(), link.c_str()), 0);
       return link;
     },
     false},
};

class Runtime : public PreviewPlace, public testing::WithParamInterface<RuntimeCase> {};

TEST_P(Runtime, IsUsedOnlyWhenPrivate) {
  const std::string made = Path("run");
  ASSERT_EQ(::mkdir(made.c_str(), 0700), 0);
  const std::string runtime_dir = GetParam().runtime_dir(made);
  // An unset variable reaches the code as a null pointer, as getenv gives it, not as an empty
  // string.
  const char* given = runtime_dir.empty() ? nullptr : runtime_dir.c_str();
  EXPECT_EQ(preview::RuntimeFolder(given), GetParam().used ? runtime_dir + "/zelto" : "");
}

INSTANTIATE_TEST_SUITE_P(Folders, Runtime, testing::ValuesIn(kRuntimes), CaseName());

TEST_F(PreviewPlace, ARuntimeFolderOfAnotherUserIsNotUsed) {
  if (!testchild::CanSwitchUser()) GTEST_SKIP() << kNeedsRoot;
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  // The mode is right, so the owner alone decides: the folder belongs to the user running the
  // test, not to the one who asks. The 0755 above lets that user get as far as the folder.
  ASSERT_EQ(::mkdir(Path("run").c_str(), 0700), 0);
  const testchild::Outcome outcome =
      testchild::RunAs(testchild::kUser, [&] { return preview::RuntimeFolder(Path("run").c_str()); });
  ASSERT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.answer, "");
}

TEST_F(PreviewPlace, WithoutARuntimeFolderEachProcessMakesAFolderOfItsOwn) {
  const testchild::Outcome outcome = AsUser([&] {
    std::string seen;
    std::string first_folder;
    {
      // The number given goes into the names of both the folder and the copy, so the test knows
      // them without asking for the real process.
      preview::PreviewFile file(preview::PreviewFile::FreshFolderIn{dir_}, 4242);
      seen = Written(file, {"<head>", "1"});
      first_folder = file.Folder();
      const struct stat folder = StatOf(file.Folder());
      // The mask drops the file type bits. The mode is printed in decimal, so 0700 appears as 448
      // here and in the expected text.
      seen += " " + std::to_string(folder.st_mode & 07777) + " " + std::to_string(folder.st_uid == ::geteuid());
      seen += " " + Slurp(file.Path());
      // Shorter than the first write on purpose: if old bytes stayed, the file would read
      // "2head>1" and not "2".
      seen += " " + Written(file, {"2"});
      seen += " " + Slurp(file.Path());
      // Names takes a path relative to dir_, so dir_ and the slash after it are cut off.
      for (const std::string& name : Names(file.Folder().substr(dir_.size() + 1))) seen += " " + name;
      // A second one in the same process gets another folder.
      preview::PreviewFile other(preview::PreviewFile::FreshFolderIn{dir_}, 4242);
      seen += " " + Written(other, {"3"}) + " " + std::to_string(other.Folder() != file.Folder());
    }
    // rfind with position 0 looks only at the start of the string, so a 0 in the answer means the
    // name begins as expected.
    seen += " " + std::to_string(first_folder.rfind(dir_ + "/zelto-" + std::to_string(::geteuid()) + "-4242-", 0));
    // Both files are out of scope by now, so a count of 0 shows that each took its folder with it.
    return seen + " " + std::to_string(Names("").size());
  });
  ASSERT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.answer, "written " + std::to_string(0700) + " 1 <head>1 written 2 preview-4242.html written 1 0 0");
}

// The folders of killed processes stay only until the next preview.
TEST_F(PreviewPlace, TheFirstPreviewRemovesTheFoldersOfEndedProcesses) {
  // A child that has exited and been waited for leaves a number that belongs to no running
  // process. Without the wait it would stay as a zombie, and its number would still be in use.
  const pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const testchild::Outcome outcome = AsUser([&] {
    const std::string mine = "zelto-" + std::to_string(::geteuid()) + "-";
    const std::string left = mine + std::to_string(ended) + "-a1b2c3";
    // The parent is alive during the whole write, so a folder with its number must stay.
    const std::string live = mine + std::to_string(::getppid()) + "-d4e5f6";
    // Has the number of an ended process but not the six-character ending, so it is not taken for
    // a preview folder and stays.
    const std::string unlike = mine + std::to_string(ended) + "-x";
    for (const std::string& name : {left, live, unlike}) {
      // An ASSERT can't be used in a function that returns a value, so the failure is returned as
      // the answer.
      if (::mkdir(Path(name).c_str(), 0700) != 0) return std::string("no folder");
      Spit(Path(name) + "/preview-1.html", "old");
    }
    preview::PreviewFile file(preview::PreviewFile::FreshFolderIn{dir_}, 4242);
    std::string seen = Written(file, {"x"});
    for (const std::string& name : {left, live, unlike}) seen += std::filesystem::exists(Path(name)) ? " 1" : " 0";
    return seen;
  });
  ASSERT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.answer, "written 0 1 1");
}

TEST_F(PreviewPlace, IsAPrivateFolderWithOneFileForTheProcessReplacedAtEachPreview) {
  const testchild::Outcome outcome = AsUser([&] {
    // Given a path rather than FreshFolderIn, the file uses exactly this folder, which other
    // processes may share.
    preview::PreviewFile file(Folder(), 4242);
    std::string seen = Written(file, {"<head>", "<base>", "1"});
    const struct stat folder = StatOf(Folder());
    seen += " " + std::to_string(folder.st_mode & 07777) + " " + std::to_string(folder.st_uid == ::geteuid());
    seen += " " + Slurp(file.Path());
    seen += " " + Written(file, {"2"});
    seen += " " + Slurp(file.Path());
    // Full paths of everything in the folder, so a second file left by the replacement would
    // lengthen the answer.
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
  // Process 1 runs as long as the system does, so this copy isn't cleared away as that of an ended
  // process.
  Spit(Folder() + "/preview-1.html", "other");
  const testchild::Outcome outcome = AsUser([&] {
    preview::PreviewFile file(Folder(), ::getpid());
    const std::string written = Written(file, {"x"});
    // The answer is put together while the file still exists; its copy is removed when the
    // function returns.
    return written + " " + file.Path();
  });
  ASSERT_TRUE(outcome.finished);
  // "written " is 8 characters long and the path follows it. The check keeps an error message from
  // being taken for a path.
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
  // Taken in the test process, which goes on running while the other user writes.
  const std::string live = "preview-" + std::to_string(::getpid()) + ".html";
  ASSERT_EQ(::mkdir(Folder().c_str(), 0700), 0);
  // Of these four only the copy of the ended process may go: one belongs to a live process, one
  // has no number in its name and one is no copy at all.
  for (const std::string& name :
       {live, "preview-" + std::to_string(ended) + ".html", std::string("preview-x.html"), std::string("notes.txt")})
    Spit(Folder() + "/" + name, "old");
  const testchild::Outcome outcome = AsUser([&] {
    preview::PreviewFile file(Folder(), 4242);
    const std::string written = Written(file, {"x"});
    if (written != "written") return written;
    std::string names;
    // A slash can't occur in a file name, so it separates the names without doubt.
    for (const std::string& name : Names("zelto")) names += name + "/";
    return names;
  });
  ASSERT_TRUE(outcome.finished);
  std::string expected;
  // The set puts the names in the same sorted order as Names does; where the live copy falls
  // depends on its number.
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
    // A folder that is the user's own but too open is narrowed to 0700 and used, not refused.
    return written + " " + std::to_string(StatOf(Folder()).st_mode & 07777);
  });
  ASSERT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.answer, "written " + std::to_string(0700));
}

TEST_F(PreviewPlace, ALinkInPlaceOfTheFolderIsRefused) {
  ASSERT_EQ(::mkdir(Path("elsewhere").c_str(), 0700), 0);
  // The target is a private folder, so only the link speaks against it. Following it would leave
  // preview-7.html in "elsewhere", which is why that is checked to be empty.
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
  // The folder is open to everyone, so the write itself would succeed: the refusal has to come
  // from looking at the owner.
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
  // The writer makes the folder itself, so it must own the place where it goes, while 0755 lets
  // the other user come up to it.
  ASSERT_EQ(::chown(dir_.c_str(), testchild::kUser, testchild::kUser), 0);
  // The writer stays alive while the other user tries: its copy is removed when it ends.
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  // The pipes keep the order: the writer reports on "ready" once the copy exists, then holds it
  // until a byte comes through "done".
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    if (!testchild::BecomeUser(testchild::kUser)) ::_exit(1);
    {
      // The inner block matters: _exit runs no destructors, so the file must go out of scope
      // before it for the copy to be removed.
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
    // Opening the copy by its known name and listing the folder need different rights on the
    // folder, so both are tried.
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
  // The writer has ended by now, and its copy went with the block it was in.
  EXPECT_FALSE(std::filesystem::exists(copy));
}

// Another user attacks the folder the copies went in before each process
// made its own: /tmp/zelto-UID, once open to others. What is planted there is
// neither written through nor in the way.
enum class Plant { kLinkToTheUsersFile, kHardLinkToTheOthersFile, kFileForTheFolder, kFolderOfTheOther };
struct PlantCase {
  const char* name;
  Plant plant;
};
void PrintTo(const PlantCase& c, std::ostream* os) { *os << c.name; }

const PlantCase kPlants[] = {
    {"link_to_the_users_file", Plant::kLinkToTheUsersFile},
    {"hard_link_to_the_others_file", Plant::kHardLinkToTheOthersFile},
    {"file_for_the_folder", Plant::kFileForTheFolder},
    {"folder_of_the_other", Plant::kFolderOfTheOther},
};

class Planted : public PreviewPlace, public testing::WithParamInterface<PlantCase> {
 protected:
  void SetUp() override {
    PreviewPlace::SetUp();
    // A temp folder like /tmp, sticky and open to all, of this test's own:
    // tests running side by side must not plant in each other's.
    shared_ = Path("tmp");
    ASSERT_EQ(::mkdir(shared_.c_str(), 0777), 0);
    // mkdir's mode is cut by the umask, so the open and sticky bits are set separately.
    ASSERT_EQ(::chmod(shared_.c_str(), 01777), 0);
    old_folder_ = shared_ + "/zelto-" + std::to_string(testchild::kUser);
  }
  std::string shared_;
  // What the user had before zelto changed the place.
  std::string old_folder_;
};

TEST_P(Planted, IsNeitherWrittenThroughNorInTheWay) {
  if (!testchild::CanSwitchUser()) GTEST_SKIP() << kNeedsRoot;
  using testchild::kOtherUser;
  using testchild::kUser;
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  const std::string notes = Path("user/notes.html"), loot = Path("other/loot.html");
  // One file for each user, both writable by everyone, so their own modes would not stop a write
  // through a link. Ownership is handed over last, after the files are in place.
  for (const auto& [sub, file, owner] : {std::tuple{"user", notes, kUser}, std::tuple{"other", loot, kOtherUser}}) {
    ASSERT_EQ(::mkdir(Path(sub).c_str(), 0755), 0);
    Spit(file, "");
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    ASSERT_EQ(::chown(Path(sub).c_str(), owner, owner), 0);
    ASSERT_EQ(::chown(file.c_str(), owner, owner), 0);
  }
  Spit(notes, "mine");
  const Plant plant = GetParam().plant;
  // To plant a link, the other user needs the old folder to exist and be open. In the other two
  // cases the name itself is planted, so it must still be free.
  if (plant == Plant::kLinkToTheUsersFile || plant == Plant::kHardLinkToTheOthersFile) {
    ASSERT_EQ(::mkdir(old_folder_.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(old_folder_.c_str(), 0777), 0);
    ASSERT_EQ(::chown(old_folder_.c_str(), kUser, kUser), 0);
  }

  // The writer starts, the other user plants for its pid, then it writes.
  int go[2], result[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(result), 0);
  // The planted links carry the writer's process number, so the writer has to exist before they
  // can be made.
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    ::close(result[0]);
    if (!testchild::BecomeUser(kUser)) ::_exit(1);
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("TMPDIR", shared_.c_str(), 1);
    // Waits here until the planting is done; the file below must not be made earlier.
    char c;
    (void)!::read(go[0], &c, 1);
    std::string seen;
    {
      // No place is given, so it comes from the environment, which therefore had to be set first.
      preview::PreviewFile file;
      seen = Written(file, {"secret"});
      // The 0 after the mode means the folder's name starts with the old one and a dash: it stands
      // beside the old folder, not inside it.
      seen += " " + std::to_string(StatOf(file.Folder()).st_mode & 07777) + " " +
              std::to_string(file.Folder().rfind(old_folder_ + "-", 0)) + " " +
              Slurp(file.Path());
    }
    // After the fork the two processes share no memory, so what the writer saw goes back through
    // the pipe.
    testchild::WriteAll(result[1], seen);
    ::_exit(0);
  }
  ::close(result[1]);
  // Where the copy would have gone in the old folder, worked out from the writer's number.
  const std::string copy = old_folder_ + "/preview-" + std::to_string(writer) + ".html";
  // An empty answer means the planting worked. It is checked below, so the test can't pass with
  // nothing planted.
  const testchild::Outcome planted = testchild::RunAs(kOtherUser, [&]() -> std::string {
    switch (plant) {
      case Plant::kLinkToTheUsersFile: return ::symlink(notes.c_str(), copy.c_str()) == 0 ? "" : "no link";
      case Plant::kHardLinkToTheOthersFile: return ::link(loot.c_str(), copy.c_str()) == 0 ? "" : "no link";
      case Plant::kFileForTheFolder: Spit(old_folder_, ""); return "";
      case Plant::kFolderOfTheOther: return ::mkdir(old_folder_.c_str(), 0777) == 0 ? "" : "no folder";
    }
    return "";
  });
  (void)!::write(go[1], "x", 1);
  const std::string seen = testchild::ReadAll(result[0]);
  int status = 0;
  ::waitpid(writer, &status, 0);
  for (int fd : {go[0], go[1], result[0]}) ::close(fd);
  ASSERT_TRUE(planted.finished);
  ASSERT_EQ(planted.answer, "");
  // In full "written 448 0 secret": the write succeeded, in a private folder with the new kind of
  // name, and the copy holds the text.
  EXPECT_EQ(seen, "written " + std::to_string(0700) + " 0 secret");
  // Had the write gone through either link, "secret" would stand in notes or in loot.
  EXPECT_EQ(Slurp(notes), "mine");
  EXPECT_EQ(Slurp(loot), "");
}

INSTANTIATE_TEST_SUITE_P(Plants, Planted, testing::ValuesIn(kPlants), CaseName());

}  // namespace
