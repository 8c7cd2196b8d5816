// A save cut short leaves the old file or the new and nothing else, and
// never shows a private file to others on the way. Cases that depend on
// permissions run as an unprivileged user: root passes them all.
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <random>
#include <sstream>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>

#include "tests/platform/file_fixture.h"
#include "tests/platform/file_save_fixture.h"
#include "tests/support/child.h"

namespace fs = std::filesystem;

namespace {

using NameSet = std::set<std::string>;

// Saves cut short, and what others may see

// The names in `dir` whose files others may read or write, with their modes.
NameSet OpenToOthers(const std::string& dir) {
  NameSet open;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return open;
  while (const dirent* entry = ::readdir(d)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const struct stat st = StatOf(dir + "/" + name);  // all zeros when gone meanwhile
    if (S_ISREG(st.st_mode) && (st.st_mode & 077) != 0) {
      std::ostringstream mode;
      mode << name << " " << std::oct << (st.st_mode & 07777);
      open.insert(mode.str());
    }
  }
  ::closedir(d);
  return open;
}

// Watches a folder, from a process of its own, for files that others may read
// or write. A process and not a thread: a child forked while another thread
// holds the allocator's lock would hang on its first allocation.
class OpenFileWatcher {
 public:
  explicit OpenFileWatcher(const std::string& dir) {
    int stop[2], report[2];
    if (::pipe(stop) != 0) return;
    if (::pipe(report) != 0) {
      ::close(stop[0]);
      ::close(stop[1]);
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(stop[1]);
      ::close(report[0]);
      NameSet seen;
      struct pollfd asked = {stop[0], POLLIN, 0};
      while (::poll(&asked, 1, 0) == 0) {
        const NameSet open = OpenToOthers(dir);
        seen.insert(open.begin(), open.end());
      }
      std::string lines;
      for (const std::string& name : seen) lines += name + '\n';
      testchild::WriteAll(report[1], lines);
      ::_exit(0);
    }
    ::close(stop[0]);
    ::close(report[1]);
    stop_ = stop[1];
    report_ = report[0];
  }
  ~OpenFileWatcher() { Stop(); }
  // What it has seen, as "NAME MODE".
  NameSet Stop() {
    if (pid_ <= 0) return NameSet{"no watcher"};
    ::close(stop_);  // the child sees the end of the pipe
    std::istringstream lines(testchild::ReadAll(report_));
    ::close(report_);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    NameSet seen;
    for (std::string line; std::getline(lines, line);) seen.insert(line);
    return seen;
  }

 private:
  pid_t pid_ = -1;
  int stop_ = -1;
  int report_ = -1;
};

// In a child: makes the kernel refuse unnamed files, as a file system without
// them does. False where that cannot be done.
bool RefuseUnnamedFiles() {
#if defined(__x86_64__)
  constexpr std::uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr std::uint32_t kArch = AUDIT_ARCH_AARCH64;
#else
  return false;
#endif
  constexpr std::uint32_t kUnnamed = O_TMPFILE & ~O_DIRECTORY;
  struct sock_filter code[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[2])),  // the flags' low half
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kUnnamed, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  struct sock_fprog program = {static_cast<unsigned short>(sizeof code / sizeof code[0]), code};
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program, 0, 0) != 0)
    return false;
  // Check that it took.
  const int fd = ::open("/tmp", O_TMPFILE | O_WRONLY, 0600);
  if (fd >= 0) ::close(fd);
  return fd < 0 && errno == EOPNOTSUPP;
}

TEST_F(FileIo, APrivateFileIsNeverSeenOpenToOthersWhileItIsSaved) {
  // The usual umask, under which a new file is readable by all.
  const mode_t saved_umask = ::umask(022);
  constexpr std::size_t kSize = 16 << 20;
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "through an unnamed file" : "through a named file, on a file system without unnamed ones");
    MakeFile(Path("private.htm"), "old", 0600, ::geteuid(), ::getegid());
    OpenFileWatcher watcher(dir_);
    const testchild::Outcome outcome = testchild::Run([&] {
      if (!unnamed && !RefuseUnnamedFiles()) return std::string("not refused");
      std::string answers;
      for (const char fill : {'a', 'b', 'c'}) answers += Save(Path("private.htm"), std::string(kSize, fill)) + "|";
      return answers;
    });
    EXPECT_EQ(watcher.Stop(), NameSet{});
    if (outcome.answer == "not refused") {
      ::umask(saved_umask);
      GTEST_SKIP() << "cannot make the kernel refuse unnamed files on this machine";
    }
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.answer, "saved|saved|saved|");
    EXPECT_EQ(Slurp(Path("private.htm")), std::string(kSize, 'c'));
    EXPECT_EQ(ModeOf(Path("private.htm")), 0600u);
    EXPECT_EQ(Names(), NameSet{"private.htm"});
  }
  ::umask(saved_umask);
}

// A save killed at any moment leaves the old bytes or the new; whatever it
// left beside them is gone after the next save.
TEST_F(FileIo, AKilledSaveLeavesTheOldOrTheNewFileAndTheNextSaveNothingElse) {
  constexpr std::size_t kSize = 4 << 20;
  const std::string old_bytes(kSize, 'o'), new_bytes(kSize + 1, 'n'), next_bytes(3, 'x');
  const std::string doc = Path("doc.htm");
  // How long a save takes, so that the kills fall before, in and after each of its steps.
  Spit(doc, old_bytes);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Save(doc, new_bytes), "saved");
  const auto save_time = std::chrono::steady_clock::now() - start;
  std::mt19937 random(14);
  std::uniform_real_distribution<double> moment(0.0, 1.2);
  for (int kill = 0; kill < 30; ++kill) {
    Spit(doc, old_bytes);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::string error;
      ::_exit(fileio::WriteFileAtomically(doc, new_bytes, &error) ? 0 : 1);
    }
    std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(save_time * moment(random)));
    ::kill(pid, SIGKILL);
    ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
    const std::string now = Slurp(doc);
    ASSERT_TRUE(now == old_bytes || now == new_bytes) << "kill " << kill << ": " << now.size() << " bytes";
    ASSERT_EQ(Save(doc, next_bytes), "saved");
    ASSERT_EQ(Names(), NameSet{"doc.htm"}) << "kill " << kill;
  }
}

// The one moment a kill leaves a file beside the document: after the new
// bytes got a name and before they replaced the old. A save stopped exactly
// there leaves its file, and the next save, or opening the document, clears
// it away; never the file of a save still running.
TEST_F(FileIo, WhatASaveKilledBeforeItsRenameLeftIsClearedAwayOnceItsProcessIsGone) {
  struct Case {
    const char* name;
    std::function<void(const std::string& doc)> clear;
  } const cases[] = {
      {"by the next save", [](const std::string& doc) { EXPECT_EQ(Save(doc, "next"), "saved"); }},
      {"by opening the document", [](const std::string& doc) { fileio::RemoveSaveLeftovers(doc); }},
      {"through a link to it", [this](const std::string&) { fileio::RemoveSaveLeftovers(Path("link.htm")); }},
  };
  const std::string doc = Path("doc.htm");
  ::symlink("doc.htm", Path("link.htm").c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Spit(doc, "old");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      fileio::SetNamedTemporaryHook([] { ::raise(SIGKILL); });
      std::string error;
      ::_exit(fileio::WriteFileAtomically(doc, "new", &error) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    const NameSet left = Names();
    ASSERT_EQ(left.size(), 3u);
    const std::string leftover = *left.begin();  // a dot sorts first
    EXPECT_EQ(leftover.rfind(".doc.htm.zelto-" + std::to_string(pid) + "-", 0), 0u) << leftover;
    EXPECT_EQ(Slurp(doc), "old");
    EXPECT_EQ(Slurp(Path(leftover)), "new");
    c.clear(doc);
    EXPECT_EQ(Names(), (NameSet{"doc.htm", "link.htm"}));
  }
}

TEST_F(FileIo, TheTemporaryFileOfARunningProcessIsKept) {
  const std::string doc = Path("doc.htm");
  Spit(doc, "old");
  // A save in progress in this process, and one of a process that runs under
  // the number a gone process had (it started at another moment).
  const pid_t self = ::getpid();
  std::string own;
  {
    std::ifstream stat("/proc/self/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) fields >> field;
    own = ".doc.htm.zelto-" + std::to_string(self) + "-" + field + "-123";
  }
  const std::string reused = ".doc.htm.zelto-" + std::to_string(self) + "-1-456";
  const std::string unknown = ".doc.htm.zelto-955742330";  // no process named: kept
  for (const std::string& name : {own, reused, unknown}) Spit(Path(name), "x");
  EXPECT_EQ(Save(doc, "new"), "saved");
  EXPECT_EQ(Names(), (NameSet{own, unknown, "doc.htm"}));
}

}  // namespace
