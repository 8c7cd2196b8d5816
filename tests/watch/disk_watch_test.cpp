// What the watch makes of changes to a file on disk: real files in a folder of
// the test's own, changed as other programs change them.
#include "watch/disk_watch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/case_name.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using watch::Action;
using watch::DiskWatch;

// Sets the modification time, so that a change within the same clock tick
// still shows.
void SetMtime(const std::string& path, long sec, long nsec) {
  const timespec times[2] = {{sec, nsec}, {sec, nsec}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class WatchTest : public testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/zelto-watch-XXXXXX";
    ASSERT_TRUE(::mkdtemp(dir));
    dir_ = dir;
    page_ = dir_ + "/page.htm";
    Spit(page_, "<p>ours</p>\n");
    SetMtime(page_, 1000000000, 100);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string dir_;
  std::string page_;
};

// What another program does to the page, and what the watch then says.
struct ChangeCase {
  const char* name;
  std::function<void(const std::string& page, const std::string& dir)> change;
  Action clean;    // for a text without unsaved edits
  Action unsaved;  // for one with them
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

const ChangeCase kChanges[] = {
    {"untouched", [](const std::string&, const std::string&) {}, Action::kNone, Action::kNone},
    {"read_by_another", [](const std::string& p, const std::string&) { std::ifstream(p).get(); }, Action::kNone,
     Action::kNone},
    {"rewritten_longer", [](const std::string& p, const std::string&) { Spit(p, "<p>theirs, longer</p>\n"); },
     Action::kReread, Action::kAskReread},
    // Same size, only the time tells: to the nanosecond.
    {"same_size_one_nanosecond_later",
     [](const std::string& p, const std::string&) {
       Spit(p, "<p>them</p>\n\n");
       SetMtime(p, 1000000000, 101);
     },
     Action::kReread, Action::kAskReread},
    // An editor that saves by renaming a new file over the old.
    {"replaced_by_rename",
     [](const std::string& p, const std::string& d) {
       Spit(d + "/new", "<p>ourz</p>\n");
       SetMtime(d + "/new", 1000000000, 100);
       ASSERT_EQ(std::rename((d + "/new").c_str(), p.c_str()), 0);
     },
     Action::kReread, Action::kAskReread},
    // Other times, or another file, with the very bytes zelto left: no change.
    {"touched", [](const std::string& p, const std::string&) { SetMtime(p, 2000000000, 0); }, Action::kNone,
     Action::kNone},
    {"same_bytes_renamed_over",
     [](const std::string& p, const std::string& d) {
       Spit(d + "/new", "<p>ours</p>\n");
       ASSERT_EQ(std::rename((d + "/new").c_str(), p.c_str()), 0);
     },
     Action::kNone, Action::kNone},
    {"deleted", [](const std::string& p, const std::string&) { fs::remove(p); }, Action::kReportGone,
     Action::kReportGone},
    {"moved_away", [](const std::string& p, const std::string& d) { fs::rename(p, d + "/elsewhere.htm"); },
     Action::kReportGone, Action::kReportGone},
    {"folder_gone", [](const std::string&, const std::string& d) { fs::remove_all(d); }, Action::kReportGone,
     Action::kReportGone},
};

class WatchChangeTest : public WatchTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(WatchChangeTest, TellsWhatToDo) {
  for (const bool unsaved : {false, true}) {
    SCOPED_TRACE(unsaved ? "unsaved edits" : "no unsaved edits");
    TearDown();  // a fresh folder for each
    SetUp();
    DiskWatch w;
    w.Remember(page_);
    GetParam().change(page_, dir_);
    EXPECT_EQ(w.Check(page_, unsaved), unsaved ? GetParam().unsaved : GetParam().clean);
    // A save over the change asks first; a file gone is only written anew.
    EXPECT_EQ(w.MustAskBeforeSave(page_), GetParam().clean == Action::kReread);
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, WatchChangeTest, testing::ValuesIn(kChanges), CaseName());

TEST_F(WatchTest, WhatZeltoWroteItselfIsNoChange) {
  DiskWatch w;
  w.Remember(page_);
  Spit(page_, "<p>written by zelto</p>\n");
  w.Remember(page_);
  EXPECT_EQ(w.Check(page_, false), Action::kNone);
  EXPECT_FALSE(w.MustAskBeforeSave(page_));
}

TEST_F(WatchTest, AFileNeverReadNorWrittenIsLeftAlone) {
  DiskWatch w;
  Spit(page_, "<p>theirs</p>\n");
  EXPECT_EQ(w.Check(page_, true), Action::kNone);
  EXPECT_EQ(w.Check("", false), Action::kNone);
  EXPECT_FALSE(w.MustAskBeforeSave(page_));
}

TEST_F(WatchTest, AFileGoneIsReportedOnceUntilItIsBack) {
  DiskWatch w;
  w.Remember(page_);
  fs::remove(page_);
  EXPECT_EQ(w.Check(page_, false), Action::kReportGone);
  EXPECT_EQ(w.Check(page_, true), Action::kNone);
  EXPECT_EQ(w.Check(page_, true), Action::kNone);
  // Back with other bytes: a change like any other; gone again: told again.
  Spit(page_, "<p>back</p>\n");
  EXPECT_EQ(w.Check(page_, true), Action::kAskReread);
  fs::remove(page_);
  EXPECT_EQ(w.Check(page_, true), Action::kReportGone);
}

TEST_F(WatchTest, KeepingTheTextSilencesThatChangeOnly) {
  DiskWatch w;
  w.Remember(page_);
  Spit(page_, "<p>theirs</p>\n");
  ASSERT_EQ(w.Check(page_, true), Action::kAskReread);
  w.Keep(page_);
  EXPECT_EQ(w.Check(page_, true), Action::kNone);
  EXPECT_FALSE(w.MustAskBeforeSave(page_));
  // Another change after the answer is asked about again.
  Spit(page_, "<p>theirs again, longer</p>\n");
  EXPECT_EQ(w.Check(page_, true), Action::kAskReread);
  EXPECT_TRUE(w.MustAskBeforeSave(page_));
}

TEST_F(WatchTest, AChangeNoticedBeforeASaveIsNotAskedAboutOnALook) {
  DiskWatch w;
  w.Remember(page_);
  Spit(page_, "<p>theirs</p>\n");
  ASSERT_TRUE(w.MustAskBeforeSave(page_));
  w.Noticed(page_);
  EXPECT_EQ(w.Check(page_, true), Action::kNone);
  // The next save asks again; a further change is a change again.
  EXPECT_TRUE(w.MustAskBeforeSave(page_));
  Spit(page_, "<p>theirs again, longer</p>\n");
  EXPECT_EQ(w.Check(page_, true), Action::kAskReread);
}

TEST_F(WatchTest, EachNameIsKnownOnItsOwn) {
  // Undo can bring an earlier name back: what is known of it stays.
  const std::string other = dir_ + "/other.htm";
  Spit(other, "<p>other</p>\n");
  DiskWatch w;
  w.Remember(page_);
  w.Remember(other);
  Spit(page_, "<p>theirs, longer</p>\n");
  EXPECT_EQ(w.Check(other, false), Action::kNone);
  EXPECT_EQ(w.Check(page_, false), Action::kReread);
}

TEST_F(WatchTest, RememberingAMissingFileForgetsIt) {
  DiskWatch w;
  w.Remember(page_);
  fs::remove(page_);
  w.Remember(page_);
  EXPECT_EQ(w.Check(page_, false), Action::kNone);
}

}  // namespace
