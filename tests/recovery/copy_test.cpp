// The recovery copies: their bytes, their names, whose process is gone, and
// that nobody but the user reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/process_tag.h"
#include "recovery/copy_format.h"
#include "recovery/copy_store.h"
#include "tests/support/child.h"
#include "tests/support/files.h"

namespace fs = std::filesystem;
using encoding::Encoding;

namespace {

// A failed stat is reported but does not stop the test; the zeroed struct then gives mode 0. The
// mask drops the file type, so 0100600 becomes 0600.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// The tag of a process that ran and is gone.
std::string GoneTag() {
  // The tag is asked for inside the child, so it names the child and not the test, and the child
  // has ended by the time its answer is used.
  const testchild::Outcome child = testchild::Run([] { return fileio::OwnProcessTag(); });
  EXPECT_TRUE(child.finished);
  return child.answer;
}

// Each test works under a root of its own. SetUp only names the copies' folder three levels down
// and does not make it, so tests can see it missing or have the writer create it.
class RecoveryFolder : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so it needs a string that can be changed.
    std::string templ = (fs::temp_directory_path() / "zelto-recovery-XXXXXX").string();
    ASSERT_NE(::mkdtemp(&templ[0]), nullptr);
    root_ = templ;
    folder_ = root_ + "/state/zelto/recovery";
  }
  void TearDown() override { fs::remove_all(root_); }

  // A copy as a process of `tag` would have left it.
  std::string Leave(const std::string& tag, const recovery::Record& record, const std::string& page) {
    fs::create_directories(folder_);
    const std::string path = folder_ + "/copy-" + tag;
    // The header carries the page's size, so it is made from the same page that follows it.
    Spit(path, recovery::Header(record, page.size()) + page);
    return path;
  }

  std::string root_, folder_;
};

}  // namespace

// The format

TEST(RecoveryFormat, TheRecordAndThePageComeBackAsTheyWent) {
  // The 256 possible byte values in order, for a page kept as raw bytes.
  const std::string all_bytes = [] {
    std::string s;
    for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
    return s;
  }();
  // The cases hold what could break a format made of lines: an empty name and page, a name with a
  // line end and a stray byte, and a NUL inside a page. That last page gives its length, 5,
  // because a plain literal would end at the NUL.
  const struct {
    recovery::Record record;
    std::string page;
  } cases[] = {
      {{"", Encoding::Utf8, false}, ""},
      {{"", Encoding::Utf8, false}, "\n"},
      {{"/home/u/страница.htm", Encoding::Windows1251, true}, "\xcf\xf0\xe8\xe2\xe5\xf2\r\n"},
      {{"/tmp/a name\nwith a line end and \xff", Encoding::Koi8R, false}, "x\n"},
      {{"/p", Encoding::Cp866, true}, std::string("a\0b\r\n", 5)},
      {{"/raw", Encoding::Bytes, false}, all_bytes},
  };
  for (const auto& c : cases) {
    const std::string bytes = recovery::Header(c.record, c.page.size()) + c.page;
    // ParseHeader gives the record and the page's size; Page then takes the page out of the same
    // bytes by what was parsed.
    const auto parsed = recovery::ParseHeader(bytes);
    ASSERT_TRUE(parsed) << c.record.name;
    EXPECT_EQ(parsed->record, c.record);
    EXPECT_EQ(parsed->size, c.page.size());
    const auto page = recovery::Page(bytes, *parsed);
    ASSERT_TRUE(page);
    EXPECT_EQ(*page, c.page);
  }
}

TEST(RecoveryFormat, WhatIsNoWholeCopyIsRefused) {
  const recovery::Record record{"/p.htm", Encoding::Utf8, false};
  // A good copy with a page of three bytes, from which several of the cases below are made by
  // spoiling one thing.
  const std::string good = recovery::Header(record, 3) + "abc";
  const std::string header = recovery::Header(record, 3);
  const struct {
    const char* why;
    std::string bytes;
  } not_copies[] = {
      {"another file", "<html>\n"},
      {"empty", ""},
      {"a later version", "zelto recovery copy 2\n" + good.substr(good.find('\n') + 1)},
      {"a header cut short", header.substr(0, header.size() - 4)},
      {"an unknown encoding", [&] {
         std::string s = good;
         // The replacement is as long as the original, so only the encoding's name is wrong and no
         // length is off.
         s.replace(s.find("utf-8"), 5, "utf-9");
         return s;
       }()},
      {"a name longer than the file", "zelto recovery copy 1\nname 99\n/p.htm\n"},
      {"a length written otherwise", "zelto recovery copy 1\nname 06\n/p.htm\n" + good.substr(good.find("encoding"))},
  };
  // Among those refused are a name said to take 99 bytes in a file that ends sooner, and "06" for
  // 6: a length has one spelling only.
  for (const auto& c : not_copies) EXPECT_FALSE(recovery::ParseHeader(c.bytes)) << c.why;
  // A whole header whose page is cut short, or longer than it says.
  for (const std::string& bytes : {header + "ab", header + "abcd"}) {
    const auto parsed = recovery::ParseHeader(bytes);
    // The header is whole and promises 3 bytes, so it parses, though 2 or 4 follow. It is Page
    // that compares the size and refuses.
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(recovery::Page(bytes, *parsed)) << bytes.size();
  }
}

TEST(RecoveryFormat, TheQuestionShowsSizesInRussian) {
  // The word follows the Russian count: 1 and 21 take "байт", 2 to 4 and 22 take "байта", 5 takes
  // "байт", and 11, 12 and 112 take "байт" in spite of their last digit.
  const struct {
    std::uint64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0 байт"},         {1, "1 байт"},          {2, "2 байта"},       {4, "4 байта"},
      {5, "5 байт"},         {11, "11 байт"},        {12, "12 байт"},      {21, "21 байт"},
      {22, "22 байта"},      {112, "112 байт"},      {1023, "1023 байта"}, {1024, "1 КБ"},
      {12 * 1024, "12 КБ"},  {1048575, "1024 КБ"},   {1048576, "1,0 МБ"},  {3565158, "3,4 МБ"},
      {52428800, "50,0 МБ"},
  };
  // The unit is chosen before rounding: 1048575 is one byte short of a megabyte, so it stays in КБ
  // and rounds up to 1024. 3565158 divided by 1048576 gives 3,4, with a comma.
  for (const auto& c : cases) EXPECT_EQ(recovery::SizeText(c.bytes), c.text) << c.bytes;
}

TEST(RecoveryFormat, EachCopyIsDescribedByItsNameTimeAndSize) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  // The zone was fixed to UTC above because the description shows local time, which would differ
  // from machine to machine.
  recovery::LeftCopy copy;
  copy.path = "/s/copy-1-2";
  copy.readable = true;
  copy.record = {"/home/u/page.htm", Encoding::Windows1251, true};
  copy.size = 2048;
  copy.written = 1797288060;  // 14.12.2026 22:41 UTC
  EXPECT_EQ(recovery::Describe(copy), "/home/u/page.htm — 14.12.2026 22:41, 2 КБ");
  // An empty name stands for a page that was not saved yet, and words take its place.
  copy.record.name.clear();
  EXPECT_EQ(recovery::Describe(copy), "без имени — 14.12.2026 22:41, 2 КБ");
  // With no record to trust, the copy's own path is shown in place of the page's name, and the
  // size is left out.
  copy.readable = false;
  EXPECT_EQ(recovery::Describe(copy), "не читается: /s/copy-1-2 (14.12.2026 22:41)");
}

// Where they are

TEST(RecoveryFolderName, FollowsTheDesktopsStateFolder) {
  const char* home = std::getenv("HOME");
  const char* state = std::getenv("XDG_STATE_HOME");
  // Copied, since the setenv calls below may overwrite what the two pointers refer to.
  const std::string kept_home = home ? home : "", kept_state = state ? state : "";
  // Only an absolute state folder is used; unset, empty and relative ones fall back to the home
  // folder. With neither there is no folder, and the answer is empty.
  const struct {
    const char* home;
    const char* state;  // null: unset
    const char* folder;
  } cases[] = {
      {"/home/u", "/var/st", "/var/st/zelto/recovery"},
      {"/home/u", nullptr, "/home/u/.local/state/zelto/recovery"},
      {"/home/u", "", "/home/u/.local/state/zelto/recovery"},
      {"/home/u", "relative/st", "/home/u/.local/state/zelto/recovery"},
      {"", nullptr, ""},
  };
  for (const auto& c : cases) {
    ::setenv("HOME", c.home, 1);
    if (c.state) ::setenv("XDG_STATE_HOME", c.state, 1);
    else ::unsetenv("XDG_STATE_HOME");
    // Streaming a null char pointer is not allowed, hence the word in its place.
    EXPECT_EQ(recovery::DefaultFolder(), c.folder) << c.home << " " << (c.state ? c.state : "(unset)");
  }
  if (home) ::setenv("HOME", kept_home.c_str(), 1);
  if (state) ::setenv("XDG_STATE_HOME", kept_state.c_str(), 1);
  else ::unsetenv("XDG_STATE_HOME");
}

// Whose process is gone

TEST(ProcessTag, TellsARunningProcessFromAGoneOne) {
  // A tag is the process number, a dash, and a second number that tells this process from another
  // one given the same number.
  const std::string own = fileio::OwnProcessTag();
  EXPECT_FALSE(fileio::ProcessGone(own));
  EXPECT_TRUE(fileio::ProcessGone(GoneTag()));
  // The same number since another moment: the number was given again.
  const std::string pid = own.substr(0, own.find('-'));
  // The number belongs to this running test, but the second part does not match, so the process
  // that left the tag is gone.
  EXPECT_TRUE(fileio::ProcessGone(pid + "-1"));
  // What cannot be told is kept.
  for (const char* tag : {"", "12", "x-1", "12-", "-5", "12-0", "1-2-3", "99999999999999999999999-1"})
    EXPECT_FALSE(fileio::ProcessGone(tag)) << tag;
}

TEST_F(RecoveryFolder, OnlyCopiesOfGoneProcessesAreOfferedTheLatestFirst) {
  const std::string own = fileio::OwnProcessTag();
  const std::string pid = own.substr(0, own.find('-'));
  const recovery::Record record{"/p.htm", Encoding::Utf8, false};
  const std::string older = Leave(GoneTag(), record, "older");
  // Uses this process's number with another moment, so a copy under a number that is in use again
  // is offered as well.
  const std::string newer = Leave(pid + "-1", {"", Encoding::Koi8R, true}, "newer!");
  const std::string broken = Leave(GoneTag(), record, "");
  // The name is that of a gone process's copy but the content is not a copy. It is still listed,
  // marked as not readable, so it does not vanish unnoticed.
  Spit(broken, "no header");
  // Kept out: this process's own copy, a tag that tells nothing, other files.
  Leave(own, record, "mine");
  Leave(pid + "-0", record, "unknown");
  Spit(folder_ + "/notes.txt", "x");
  // The name starts with a dot and not with "copy-", so the listing passes it over even though
  // both processes in it are gone.
  Spit(folder_ + "/.copy-" + GoneTag() + ".zelto-" + GoneTag() + "-7", "a save's leftover");
  // The pair is the access time and the change time. Fixed times make the order certain; the
  // broken copy keeps the time of its writing, which is later than both.
  const struct timespec times[] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, older.c_str(), times, 0), 0);
  const struct timespec later[] = {{1100000000, 0}, {1100000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, newer.c_str(), later, 0), 0);

  const std::vector<recovery::LeftCopy> left = recovery::LeftCopies(folder_);
  // Seven files are in the folder, and three of them are offered.
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[0].path, broken);
  EXPECT_FALSE(left[0].readable);
  EXPECT_EQ(left[1].path, newer);
  EXPECT_TRUE(left[1].readable);
  EXPECT_EQ(left[1].record, (recovery::Record{"", Encoding::Koi8R, true}));
  // The size is that of the page, "newer!" with its 6 bytes, and not that of the file with its
  // header.
  EXPECT_EQ(left[1].size, 6u);
  EXPECT_EQ(left[1].written, 1100000000);
  EXPECT_EQ(left[2].path, older);
  EXPECT_EQ(left[2].record, record);
}

TEST_F(RecoveryFolder, NoFolderNoCopies) {
  // SetUp has only named the folder, so it does not exist here. An empty name, which DefaultFolder
  // gives when there is no home, is no error either.
  EXPECT_TRUE(recovery::LeftCopies(folder_).empty());
  EXPECT_TRUE(recovery::LeftCopies("").empty());
}

// Writing, reading, removing, adopting

TEST_F(RecoveryFolder, TheOwnCopyIsWrittenPrivateAndReadBack) {
  // With no umask to take rights away, the modes checked below must come from the writer itself.
  const mode_t kept = ::umask(0);
  const recovery::Record record{"/home/u/a.htm", Encoding::Windows1251, true};
  std::string error;
  // The page is handed over in two parts, which are written one after the other; the read below
  // gives them back joined.
  ASSERT_TRUE(recovery::WriteOwnCopy(folder_, record, "\xcf\xf0\xe8\r\n", "b\r\n", &error)) << error;
  ::umask(kept);
  const std::string path = recovery::OwnCopyPath(folder_);
  EXPECT_EQ(path, folder_ + "/copy-" + fileio::OwnProcessTag());
  EXPECT_EQ(ModeOf(path), 0600u);
  // The folders above the copies' own were made by the same call, and they must be private too.
  for (const std::string& f : {folder_, root_ + "/state/zelto", root_ + "/state"}) EXPECT_EQ(ModeOf(f), 0700u) << f;
  EXPECT_EQ(fs::directory_iterator(folder_)->path().filename(), fs::path(path).filename()) << "only the copy is there";

  recovery::Record read;
  std::string page;
  ASSERT_TRUE(recovery::ReadCopy(path, &read, &page, &error)) << error;
  EXPECT_EQ(read, record);
  EXPECT_EQ(page, "\xcf\xf0\xe8\r\nb\r\n");

  // A later copy replaces it; removing it leaves none.
  ASSERT_TRUE(recovery::WriteOwnCopy(folder_, {"", Encoding::Utf8, false}, "", "", &error));
  ASSERT_TRUE(recovery::ReadCopy(path, &read, &page, &error));
  EXPECT_EQ(read.name, "");
  EXPECT_EQ(page, "");
  EXPECT_TRUE(recovery::RemoveOwnCopy(folder_));
  EXPECT_FALSE(fs::exists(path));
  // Removing is about the result: a copy that is not there counts as removed.
  EXPECT_TRUE(recovery::RemoveOwnCopy(folder_)) << "none left is what was asked";
}

TEST_F(RecoveryFolder, AFolderThereAlreadyIsMadePrivate) {
  fs::create_directories(folder_);
  // Set by chmod, because the mode of a folder just made depends on the umask.
  ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
  std::string error;
  ASSERT_TRUE(recovery::WriteOwnCopy(folder_, {}, "x", "\n", &error)) << error;
  EXPECT_EQ(ModeOf(folder_), 0700u);
}

TEST_F(RecoveryFolder, ACopyThatCannotBeReadSaysSoAndStays) {
  const std::string path = Leave(GoneTag(), {"/p", Encoding::Utf8, false}, "whole page");
  // The header still promises 10 bytes for "whole page", but 7 are left.
  Spit(path, Slurp(path).substr(0, Slurp(path).size() - 3));
  recovery::Record record;
  // Filled beforehand to show that a failed read leaves the caller's page alone.
  std::string page = "kept", error;
  EXPECT_FALSE(recovery::ReadCopy(path, &record, &page, &error));
  EXPECT_EQ(error, "Unable to open file \"" + path + "\"");
  EXPECT_EQ(page, "kept");
  EXPECT_TRUE(fs::exists(path));
  // A copy that is not there fails in the same way as a damaged one.
  EXPECT_FALSE(recovery::ReadCopy(folder_ + "/copy-1-1", &record, &page, &error));
}

TEST_F(RecoveryFolder, AdoptingALeftCopyMakesItThisProcesss) {
  const std::string left = Leave(GoneTag(), {"/p", Encoding::Utf8, false}, "text\n");
  ASSERT_TRUE(recovery::AdoptCopy(left, folder_));
  EXPECT_FALSE(fs::exists(left));
  // The adopted copy now bears the tag of this running process, so it is no longer offered.
  EXPECT_TRUE(recovery::LeftCopies(folder_).empty());
  // The bytes are carried over whole, header included; the 5 is the length of "text\n".
  EXPECT_EQ(Slurp(recovery::OwnCopyPath(folder_)), recovery::Header({"/p", Encoding::Utf8, false}, 5) + "text\n");
  // Taken meanwhile by another window: nothing to adopt.
  EXPECT_FALSE(recovery::AdoptCopy(left, folder_));
  EXPECT_TRUE(recovery::RemoveCopy(recovery::OwnCopyPath(folder_)));
}

TEST_F(RecoveryFolder, NoOtherUserReadsACopy) {
  // Only root may switch to other users, so without it there is nothing to test.
  if (!testchild::CanSwitchUser()) GTEST_SKIP() << "needs root, to run as two other users";
  // The folder above is everyone's, as /tmp is; the user's umask lets all read.
  ASSERT_EQ(::chmod(root_.c_str(), 0777), 0);
  // mkdtemp made the root with mode 0700, which would keep both users out; it was opened above so
  // that only the copy's own rights stand in the way.
  const testchild::Outcome wrote = testchild::RunAs(testchild::kUser, [&]() -> std::string {
    ::umask(0);
    std::string error;
    if (!recovery::WriteOwnCopy(folder_, {"/secret.htm", Encoding::Utf8, false}, "secret", "\n", &error)) return error;
    return recovery::OwnCopyPath(folder_);
  });
  ASSERT_TRUE(wrote.finished);
  // The child answers with either the copy's path or an error text, and only the path starts with
  // the folder.
  ASSERT_EQ(wrote.answer.rfind(folder_, 0), 0u) << wrote.answer;
  const std::string path = wrote.answer;
  // The other user tries three ways in: opening the copy, listing its folder, and asking for left
  // copies. Each that works adds to the answer, so a failure tells which one it was.
  const testchild::Outcome peeked = testchild::RunAs(testchild::kOtherUser, [&]() -> std::string {
    std::string answer;
    answer += std::ifstream(path).is_open() ? "read the copy;" : "";
    answer += ::opendir(folder_.c_str()) ? "listed the folder;" : "";
    answer += recovery::LeftCopies(folder_).empty() ? "" : "was offered the copy;";
    return answer.empty() ? "nothing" : answer;
  });
  // Checked apart from the answer, since a child that broke off would have proved nothing.
  ASSERT_TRUE(peeked.finished);
  EXPECT_EQ(peeked.answer, "nothing");
  // The user reads it still.
  const testchild::Outcome own = testchild::RunAs(testchild::kUser, [&]() -> std::string {
    recovery::Record record;
    std::string page, error;
    // An error comes back in place of the page, so the check below shows why the read failed.
    return recovery::ReadCopy(path, &record, &page, &error) ? page : error;
  });
  EXPECT_EQ(own.answer, "secret\n");
}
