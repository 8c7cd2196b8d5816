// Saving keeps what the old file has (owner, group, mode, other names,
// extended attributes, ACL), and does not follow a link that someone else
// planted in a shared folder. Cases that depend on permissions run as an
// unprivileged user: root passes them all. (Saves cut short:
// file_save_interrupted_test.cpp.)
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <functional>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/xattr.h>

#include "tests/platform/file_fixture.h"
#include "tests/platform/file_save_fixture.h"
#include "tests/support/child.h"

namespace fs = std::filesystem;

namespace {

using testchild::kOtherUser;
using testchild::kUser;
using NameSet = std::set<std::string>;

// Owners, folders and other names

TEST_F(FileIo, SavingWhatTheUserMayWriteKeepsOwnerGroupAndMode) {
  // Giving files to other owners and saving as kUser both need root, so without it the table
  // cannot be set up.
  if (!testchild::CanSwitchUser()) GTEST_SKIP() << kNeedsRoot;
  // The rows pin the choice between two ways to save. A new file takes the old one's place where
  // the saver can both create in the folder and give the new file the old owner and group;
  // otherwise the old file is written in place. In row two the folder would take a new file, but
  // it would belong to kUser instead of root. In row four kUser cannot hand a file to a group it
  // is not in. In the last row a chown after the mode is set would lose the set-group-id bit,
  // which Linux clears even for root.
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
  // kUser does not have to own dir_, so it needs the search bit for others to reach the folders
  // below.
  fs::permissions(dir_, fs::perms(0755));
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = Path("folder" + std::to_string(n++));
    const std::string file = folder + "/page.htm";
    MakeFolder(folder, c.folder_mode);
    MakeFile(file, "old bytes", c.mode, c.owner, c.group);
    // A file made while the old one still exists must have another inode number, so comparing the
    // numbers tells a replacement from a write in place.
    const ino_t inode = StatOf(file).st_ino;
    const testchild::Outcome outcome = testchild::RunAs(c.saver, [&] { return Save(file, "new"); });
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.answer, "saved");
    EXPECT_EQ(Slurp(file), "new");
    const struct stat after = StatOf(file);
    EXPECT_EQ(after.st_uid, c.owner);
    EXPECT_EQ(after.st_gid, c.group);
    // The mask drops the file type and keeps the permission bits with set-user-id, set-group-id
    // and sticky, so the 02755 row is compared in full.
    EXPECT_EQ(after.st_mode & 07777, c.mode) << std::oct << (after.st_mode & 07777);
    EXPECT_EQ(after.st_ino != inode, c.replaced);
    // Names takes a folder relative to dir_, so the prefix and its slash are cut off: dir_ +
    // "/folder0" becomes "folder0". A temporary file left behind would show up in the set.
    EXPECT_EQ(Names(folder.substr(dir_.size() + 1)), NameSet{"page.htm"});
  }
}

// Renaming a new file over an old one asks for write permission on the folder, not on the file.
// The save must therefore heed the file's own mode, or it would replace what the user made
// read-only.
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
  // Mode 0500 lets the owner list the folder and reach its files, but not create or rename in it.
  // That leaves writing in place as the one way to save "a", and no way to make "b".
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  const testchild::Outcome outcome = AsUser([&] {
    const std::string a = Save(Path("a"), "new");
    // The child hands back a single string, so both answers travel in it with a bar between them.
    return a + "|" + Save(Path("b"), "new");
  });
  EXPECT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.answer, "saved|" + CreateError(Path("b")));
  EXPECT_EQ(Slurp(Path("a")), "new");
  EXPECT_EQ(StatOf(Path("a")).st_ino, inode);  // written in place
  EXPECT_EQ(Names(), NameSet{"a"});
}

// A new file renamed over "a" would leave "b" on the old inode with the old text. Both names must
// show the new bytes and the link count must stay 2.
TEST_F(FileIo, AFileWithOtherNamesIsWrittenInPlace) {
  // One text is longer than the 12 old bytes and one shorter. Without a cut to the new length, the
  // short one would leave "new old text".
  for (const std::string& bytes : {std::string("a new text longer than the old"), std::string("new")}) {
    SCOPED_TRACE(bytes);
    Spit(Path("a"), "the old text");
    fs::create_hard_link(Path("a"), Path("b"));
    EXPECT_EQ(Save(Path("a"), bytes), "saved");
    EXPECT_EQ(Slurp(Path("a")), bytes);
    EXPECT_EQ(Slurp(Path("b")), bytes);
    EXPECT_EQ(StatOf(Path("a")).st_nlink, 2u);
    EXPECT_EQ(Names(), (NameSet{"a", "b"}));
    // The next pass links "b" again, and create_hard_link throws if the name is taken.
    fs::remove(Path("b"));
  }
}

TEST_F(FileIo, AFullDiskStopsAnInPlaceSaveBeforeItChangesAByte) {
  // A file size limit fails the reservation of room as a full disk would, also for root.
  Spit(Path("a"), "old bytes");
  // The second name forces the save to write in place, where a failure halfway would damage the
  // only copy of the old bytes.
  fs::create_hard_link(Path("a"), Path("b"));
  // The limit and the ignored signal belong to the child process, so the test's own process can go
  // on writing files of any size.
  const testchild::Outcome outcome = testchild::Run([&] {
    // By default SIGXFSZ ends the process that goes past its file size limit. Ignored, it lets the
    // call fail with an error that the save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // The 100000 bytes saved below do not fit into 4096, while the 9 old bytes do.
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

// The kernel refuses to rename over a mount point, so a save that only knows replacement would
// fail here.
TEST_F(FileIo, AFileMountedOntoItsNameIsWrittenInPlace) {
  Spit(Path("source"), "old");
  Spit(Path("page.htm"), "under the mount");
  if (testchild::CanSwitchUser()) {
    // The save runs as kUser, who needs to own the mounted file to write it.
    Own(dir_, kUser, kUser);
    Own(Path("source"), kUser, kUser);
  }
  // The order of steps matters. The child takes its own mount namespace and makes it private, so
  // the bind mount does not spread back to the test's namespace. It gives up root last, since
  // mounting needs it.
  const testchild::Outcome outcome = testchild::Run([&]() -> std::string {
    // The mount is the child's own and goes with it.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(Path("source").c_str(), Path("page.htm").c_str(), nullptr, MS_BIND, nullptr) != 0)
      return "no mount";
    if (!testchild::BecomeUser(kUser)) return "no switch";
    const std::string answer = Save(Path("page.htm"), "new");
    // Read inside the child as well, where the mount is still in force.
    return answer + "|" + Slurp(Path("source"));
  });
  if (outcome.answer == "no mount" || outcome.answer == "no switch") GTEST_SKIP() << kNeedsRoot;
  EXPECT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.answer, "saved|new");
  EXPECT_EQ(Slurp(Path("source")), "new");
  // Outside the child's namespace nothing is mounted, so the name shows the file beneath, which
  // the save must not have touched.
  EXPECT_EQ(Slurp(Path("page.htm")), "under the mount");
  EXPECT_EQ(Names(), (NameSet{"page.htm", "source"}));
}

// Links

TEST_F(FileIo, ALinkPlantedInASharedFolderIsNotFollowed) {
  if (!testchild::CanSwitchUser()) GTEST_SKIP() << kNeedsRoot;
  // The rule the rows pin: in a folder that is both sticky and writable by all, a link is followed
  // only if it belongs to the saver or to the folder's owner. Either bit missing lifts the rule,
  // as 0777 and 01775 show. It holds for each link on the way, so in row two the user's own
  // page.htm does not open the path through the other user's planted.htm.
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
  // The target lies in the user's own folder, so a refusal can only come from the link and not
  // from the target's permissions.
  MakeFolder(Path("home"), 0755, kUser);
  const std::string secret = Path("home/secret.htm");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shared = "shared" + std::to_string(n++);
    MakeFolder(Path(shared), c.shared_mode);
    // Written afresh for each row, because the rows that follow the link change it to "new".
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
    // A followed link must stay a link: the save changes the file it leads to and does not put a
    // regular file in the link's place.
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_EQ(Names(shared), (c.through_own_link ? NameSet{"page.htm", "planted.htm"} : NameSet{"planted.htm"}));
    EXPECT_EQ(Names("home"), NameSet{"secret.htm"});
  }
}

// Extended attributes and ACLs

bool TakesAttribute(const std::string& folder, const char* name) {
  // Support is tried out on a real file, since it depends on the file system, the attribute's
  // namespace and the rights of the process.
  const std::string probe = folder + "/.probe";
  Spit(probe, "");
  const bool taken = ::setxattr(probe.c_str(), name, "1", 1, 0) == 0;
  ::unlink(probe.c_str());
  return taken;
}

std::string Attribute(const std::string& path, const char* name) {
  char value[256];
  const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
  // Attribute values carry no terminating zero, so the length comes from the call. A missing
  // attribute and a value over 256 bytes both give "(none)".
  return n < 0 ? "(none)" : std::string(value, static_cast<std::size_t>(n));
}

// The ACL as getfacl shows it, without the header that names the file.
std::string Acl(const std::string& path) {
  // The output lands beside the file and is removed after reading, so that a later look at the
  // folder's names does not find it.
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

// Tests on this fixture are skipped when the folder takes no user attributes or the ACL tools are
// missing, since a skip in SetUp keeps the test body from running.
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
  // Under root the test runs twice, once with root's rights and once without; otherwise it runs as
  // the current user alone.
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
    // The new entry brings a mask that joins the group's r with the entry's rw, so the file's mode
    // goes from 0640 to 0660 before the save.
    ASSERT_TRUE(SetAcl("-m u:" + std::to_string(kOtherUser) + ":rw", file));
    const std::string acl = Acl(file);
    // Makes sure the entry is really there. Without this, two equal failure texts from Acl would
    // pass the comparison after the save.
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
  // Read before the folder gets its default ACL. A replacement file created there inherits the
  // entry for kOtherUser, and the save has to put this older ACL back.
  const std::string acl = Acl(Path("page.htm"));
  // New files in the folder get an ACL from now on; the file saved is not new.
  ASSERT_TRUE(SetAcl("-d -m u:" + std::to_string(kOtherUser) + ":rw", dir_));
  EXPECT_EQ(Save(Path("page.htm"), "new"), "saved");
  EXPECT_EQ(Acl(Path("page.htm")), acl);
  EXPECT_EQ(ModeOf(Path("page.htm")), 0644u);
}

// Replacing the file would lose the label, because kUser may not set it on a new one. The
// unchanged inode shows that the save chose to write in place instead, although the text alone
// would look right either way.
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
