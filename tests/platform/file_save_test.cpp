// Saving keeps what the old file has (owner, group, mode, other names,
// extended attributes, ACL), leaves the old file or the new and nothing else
// when cut short, never shows a private file to others on the way, and does
// not follow a link that someone else planted in a shared folder. Cases that
// depend on permissions run as an unprivileged user: root passes them all.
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
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>

#include "tests/platform/file_fixture.h"
#include "tests/support/child.h"

namespace fs = std::filesystem;

namespace {

using testchild::kOtherUser;
using testchild::kUser;
using NameSet = std::set<std::string>;

constexpr const char* kNeedsRoot = "needs root, to make files of other users and to run as them";

// What a save answers: "saved", or the message.
std::string Save(const std::string& path, const std::string& bytes) {
  std::string error;
  return fileio::WriteFileAtomically(path, bytes, &error) ? "saved" : error;
}

std::string CreateError(const std::string& path) { return "Unable to create file \"" + path + "\""; }

void Own(const std::string& path, uid_t uid, gid_t gid) { EXPECT_EQ(::lchown(path.c_str(), uid, gid), 0) << path; }

void MakeFolder(const std::string& path, mode_t mode, uid_t owner = 0) {
  ASSERT_TRUE(fs::create_directory(path)) << path;
  Own(path, owner, owner);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

void MakeFile(const std::string& path, const std::string& bytes, mode_t mode, uid_t owner, gid_t group) {
  Spit(path, bytes);
  Own(path, owner, group);  // before the mode: a new owner clears the set-id bits
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// Owners, folders and other names

TEST_F(FileIo, SavingWhatTheUserMayWriteKeepsOwnerGroupAndMode) {
  if (!testchild::CanSwitchUser()) GTEST_SKIP() << kNeedsRoot;
  struct Case {
    const char* name;
    uid_t saver;
    mode_t folder_mode;  // of a folder owned by root
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool replaced;  // a new file took the old one's place (else the old one was written in place)
  } const cases[] = {
      {"another's file open to all, in a folder the user may not write in", kUser, 0755, 0, 0, 0666, false},
      {"another's file open to all, in a folder the user may write in", kUser, 0777, 0, 0, 0666, false},
      {"the user's file, in a folder the user may not write in", kUser, 0755, kUser, kUser, 0644, false},
      {"the user's file of a group the user is not in", kUser, 0777, kUser, kOtherUser, 0664, false},
      {"the user's file, in a folder the user may write in", kUser, 0777, kUser, kUser, 0640, true},
      {"another's file saved by root", 0, 0755, kUser, kOtherUser, 0640, true},
      {"a set-group-id file saved by root", 0, 0755, kUser, kOtherUser, 02755, true},
  };
  fs::permissions(dir_, fs::perms(0755));
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = Path("folder" + std::to_string(n++));
    const std::string file = folder + "/page.htm";
    MakeFolder(folder, c.folder_mode);
    MakeFile(file, "old bytes", c.mode, c.owner, c.group);
    const ino_t inode = StatOf(file).st_ino;
    const testchild::Outcome outcome = testchild::RunAs(c.saver, [&] { return Save(file, "new"); });
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.answer, "saved");
    EXPECT_EQ(Slurp(file), "new");
    const struct stat after = StatOf(file);
    EXPECT_EQ(after.st_uid, c.owner);
    EXPECT_EQ(after.st_gid, c.group);
    EXPECT_EQ(after.st_mode & 07777, c.mode) << std::oct << (after.st_mode & 07777);
    EXPECT_EQ(after.st_ino != inode, c.replaced);
    EXPECT_EQ(Names(folder.substr(dir_.size() + 1)), NameSet{"page.htm"});
  }
}

TEST_F(FileIo, AReadOnlyFileIsNotReplaced) {
  Spit(Path("a"), "old bytes");
  fs::permissions(Path("a"), fs::perms::owner_read);
  const testchild::Outcome outcome = AsUser([&] { return Save(Path("a"), "new"); });
  EXPECT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.answer, CreateError(Path("a")));
  EXPECT_EQ(Slurp(Path("a")), "old bytes");
  EXPECT_EQ(Names(), NameSet{"a"});
}

TEST_F(FileIo, AFolderTheUserMayNotWriteInTakesNoNewFileButItsFilesAreSaved) {
  Spit(Path("a"), "old bytes");
  const ino_t inode = StatOf(Path("a")).st_ino;
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  const testchild::Outcome outcome = AsUser([&] {
    const std::string a = Save(Path("a"), "new");
    return a + "|" + Save(Path("b"), "new");
  });
  EXPECT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.answer, "saved|" + CreateError(Path("b")));
  EXPECT_EQ(Slurp(Path("a")), "new");
  EXPECT_EQ(StatOf(Path("a")).st_ino, inode);  // written in place
  EXPECT_EQ(Names(), NameSet{"a"});
}

TEST_F(FileIo, AFileWithOtherNamesIsWrittenInPlace) {
  for (const std::string& bytes : {std::string("a new text longer than the old"), std::string("new")}) {
    SCOPED_TRACE(bytes);
    Spit(Path("a"), "the old text");
    fs::create_hard_link(Path("a"), Path("b"));
    EXPECT_EQ(Save(Path("a"), bytes), "saved");
    EXPECT_EQ(Slurp(Path("a")), bytes);
    EXPECT_EQ(Slurp(Path("b")), bytes);
    EXPECT_EQ(StatOf(Path("a")).st_nlink, 2u);
    EXPECT_EQ(Names(), (NameSet{"a", "b"}));
    fs::remove(Path("b"));
  }
}

TEST_F(FileIo, AFullDiskStopsAnInPlaceSaveBeforeItChangesAByte) {
  // A file size limit fails the reservation of room as a full disk would, also for root.
  Spit(Path("a"), "old bytes");
  fs::create_hard_link(Path("a"), Path("b"));
  const testchild::Outcome outcome = testchild::Run([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit small = {4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return std::string("no limit set");
    return Save(Path("a"), std::string(100000, 'n'));
  });
  EXPECT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.answer, CreateError(Path("a")));
  EXPECT_EQ(Slurp(Path("a")), "old bytes");
  EXPECT_EQ(StatOf(Path("a")).st_size, 9);
  EXPECT_EQ(Names(), (NameSet{"a", "b"}));
}

TEST_F(FileIo, AFileMountedOntoItsNameIsWrittenInPlace) {
  Spit(Path("source"), "old");
  Spit(Path("page.htm"), "under the mount");
  if (testchild::CanSwitchUser()) {
    Own(dir_, kUser, kUser);
    Own(Path("source"), kUser, kUser);
  }
  const testchild::Outcome outcome = testchild::Run([&]() -> std::string {
    // The mount is the child's own and goes with it.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(Path("source").c_str(), Path("page.htm").c_str(), nullptr, MS_BIND, nullptr) != 0)
      return "no mount";
    if (!testchild::BecomeUser(kUser)) return "no switch";
    const std::string answer = Save(Path("page.htm"), "new");
    return answer + "|" + Slurp(Path("source"));
  });
  if (outcome.answer == "no mount" || outcome.answer == "no switch") GTEST_SKIP() << kNeedsRoot;
  EXPECT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.answer, "saved|new");
  EXPECT_EQ(Slurp(Path("source")), "new");
  EXPECT_EQ(Slurp(Path("page.htm")), "under the mount");
  EXPECT_EQ(Names(), (NameSet{"page.htm", "source"}));
}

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

// Links

TEST_F(FileIo, ALinkPlantedInASharedFolderIsNotFollowed) {
  if (!testchild::CanSwitchUser()) GTEST_SKIP() << kNeedsRoot;
  struct Case {
    const char* name;
    mode_t shared_mode;  // of a folder owned by root, like /tmp
    uid_t link_owner;
    bool through_own_link;  // the user's own link there leads to that one
    bool followed;
  } const cases[] = {
      {"another user's link in a sticky folder open to all", 01777, kOtherUser, false, false},
      {"the user's own link to another user's link there", 01777, kOtherUser, true, false},
      {"the user's own link there", 01777, kUser, false, true},
      {"the folder owner's link there", 01777, 0, false, true},
      {"another user's link in a folder open to all, not sticky", 0777, kOtherUser, false, true},
      {"another user's link in a sticky folder open to its group only", 01775, kOtherUser, false, true},
  };
  fs::permissions(dir_, fs::perms(0755));
  MakeFolder(Path("home"), 0755, kUser);
  const std::string secret = Path("home/secret.htm");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shared = "shared" + std::to_string(n++);
    MakeFolder(Path(shared), c.shared_mode);
    MakeFile(secret, "secret", 0600, kUser, kUser);
    const std::string planted = Path(shared + "/planted.htm");
    fs::create_symlink(secret, planted);
    Own(planted, c.link_owner, c.link_owner);
    std::string link = planted;
    if (c.through_own_link) {
      link = Path(shared + "/page.htm");
      fs::create_symlink(planted, link);
      Own(link, kUser, kUser);
    }
    const testchild::Outcome outcome = testchild::RunAs(kUser, [&] { return Save(link, "new"); });
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.answer, c.followed ? "saved" : CreateError(link));
    EXPECT_EQ(Slurp(secret), c.followed ? "new" : "secret");
    EXPECT_EQ(ModeOf(secret), 0600u);
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_EQ(Names(shared), (c.through_own_link ? NameSet{"page.htm", "planted.htm"} : NameSet{"planted.htm"}));
    EXPECT_EQ(Names("home"), NameSet{"secret.htm"});
  }
}

// Extended attributes and ACLs

bool TakesAttribute(const std::string& folder, const char* name) {
  const std::string probe = folder + "/.probe";
  Spit(probe, "");
  const bool taken = ::setxattr(probe.c_str(), name, "1", 1, 0) == 0;
  ::unlink(probe.c_str());
  return taken;
}

std::string Attribute(const std::string& path, const char* name) {
  char value[256];
  const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
  return n < 0 ? "(none)" : std::string(value, static_cast<std::size_t>(n));
}

// The ACL as getfacl shows it, without the header that names the file.
std::string Acl(const std::string& path) {
  const std::string out = path + ".acl";
  if (std::system(("getfacl --omit-header --numeric '" + path + "' > '" + out + "' 2>&1").c_str()) != 0)
    return "(getfacl failed)";
  const std::string acl = Slurp(out);
  fs::remove(out);
  return acl;
}

bool SetAcl(const std::string& args, const std::string& path) {
  return std::system(("setfacl " + args + " '" + path + "'").c_str()) == 0;
}

class FileAttributes : public FileIo {
 protected:
  void SetUp() override {
    FileIo::SetUp();
    if (!TakesAttribute(dir_, "user.zelto"))
      GTEST_SKIP() << "the file system of " << dir_
                   << " keeps no user attributes (tmpfs before Linux 6.6): set TMPDIR to a folder on disk";
    if (std::system("command -v setfacl getfacl > /dev/null") != 0)
      GTEST_SKIP() << "setfacl and getfacl are missing: scripts/setup.sh installs them (Debian acl)";
  }
};

TEST_F(FileAttributes, ExtendedAttributesAndTheAclSurviveASave) {
  std::vector<uid_t> savers = {::geteuid()};
  if (testchild::CanSwitchUser()) savers.push_back(kUser);
  fs::permissions(dir_, fs::perms(0755));
  for (const uid_t saver : savers) {
    SCOPED_TRACE("saved by " + std::to_string(saver));
    const std::string folder = Path("by" + std::to_string(saver));
    MakeFolder(folder, 0755, saver);
    const std::string file = folder + "/page.htm";
    MakeFile(file, "old bytes", 0640, saver, saver);
    ASSERT_EQ(::setxattr(file.c_str(), "user.origin", "notes", 5, 0), 0);
    ASSERT_TRUE(SetAcl("-m u:" + std::to_string(kOtherUser) + ":rw", file));
    const std::string acl = Acl(file);
    ASSERT_NE(acl.find("user:" + std::to_string(kOtherUser) + ":rw-"), std::string::npos) << acl;
    const ino_t inode = StatOf(file).st_ino;
    const testchild::Outcome outcome = testchild::RunAs(saver, [&] { return Save(file, "new"); });
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.answer, "saved");
    EXPECT_EQ(Slurp(file), "new");
    EXPECT_NE(StatOf(file).st_ino, inode);  // a new file took the old one's place
    EXPECT_EQ(Attribute(file, "user.origin"), "notes");
    EXPECT_EQ(Acl(file), acl);
    EXPECT_EQ(ModeOf(file), 0660u);  // the ACL's mask shows as the group's bits
    EXPECT_EQ(Names(folder.substr(dir_.size() + 1)), NameSet{"page.htm"});
  }
}

TEST_F(FileAttributes, ASavedFileTakesNoAclFromItsFolder) {
  Spit(Path("page.htm"), "old bytes");
  ::chmod(Path("page.htm").c_str(), 0644);
  const std::string acl = Acl(Path("page.htm"));
  // New files in the folder get an ACL from now on; the file saved is not new.
  ASSERT_TRUE(SetAcl("-d -m u:" + std::to_string(kOtherUser) + ":rw", dir_));
  EXPECT_EQ(Save(Path("page.htm"), "new"), "saved");
  EXPECT_EQ(Acl(Path("page.htm")), acl);
  EXPECT_EQ(ModeOf(Path("page.htm")), 0644u);
}

TEST_F(FileAttributes, AnAttributeTheUserMayNotCopyIsKeptByWritingInPlace) {
  if (!testchild::CanSwitchUser()) GTEST_SKIP() << kNeedsRoot;
  // Only root sets attributes in the security namespace that no security module claims.
  if (!TakesAttribute(dir_, "security.zelto")) GTEST_SKIP() << "the file system keeps no security attributes";
  Spit(Path("page.htm"), "old bytes");
  ASSERT_EQ(::setxattr(Path("page.htm").c_str(), "security.zelto", "label", 5, 0), 0);
  const ino_t inode = StatOf(Path("page.htm")).st_ino;
  const testchild::Outcome outcome = AsUser([&] { return Save(Path("page.htm"), "new"); });
  EXPECT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.answer, "saved");
  EXPECT_EQ(Slurp(Path("page.htm")), "new");
  EXPECT_EQ(StatOf(Path("page.htm")).st_ino, inode);
  EXPECT_EQ(Attribute(Path("page.htm"), "security.zelto"), "label");
  EXPECT_EQ(Names(), NameSet{"page.htm"});
}

}  // namespace
