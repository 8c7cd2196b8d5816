/*
 * Exercises the fileio reads (whole files, open streams, and both in pieces) and the atomic write
 * against real files, pipes, devices and /proc entries. A typical case puts bytes in the fixture's
 * own folder with Spit, makes one fileio call, and compares the answer, the message and what the
 * folder holds afterwards. Strings seeded with "kept" show that a failed read leaves the caller's
 * bytes alone, and listing the folder after a write shows that no temporary file stays behind. The
 * unreadable file and the two memory limits are tried in child processes, which report back by a
 * string or an exit status, so that a changed user or a lowered limit ends with the child.
 */
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/platform/file_fixture.h"
#include "tests/support/child.h"

namespace fs = std::filesystem;

namespace {

// Reading

TEST_F(FileIo, ReadsEveryByteAsItIs) {
  // The tail holds a CR LF, a lone CR and a run of 0xd0, a UTF-8 lead byte without its
  // continuation, so any line-end or character conversion on the way would change the bytes.
  const std::string bytes = AllBytes() + "\r\n\r" + std::string(100000, '\xd0');
  Spit(Path("a"), bytes);
  std::string read, error;
  ASSERT_TRUE(fileio::ReadWholeFile(Path("a"), &read, &error)) << error;
  EXPECT_EQ(read, bytes);
}

TEST_F(FileIo, ReadsAnEmptyFile) {
  Spit(Path("empty"), "");
  // Starts out filled, so an empty file has to replace the old content: a read that only appended
  // what it found would leave "old" here.
  std::string read = "old", error;
  ASSERT_TRUE(fileio::ReadWholeFile(Path("empty"), &read, &error));
  EXPECT_EQ(read, "");
}

TEST_F(FileIo, ReadsAFileThatReportsNoSize) {
  // Files under /proc say they are empty and are not.
  std::string read, error;
  ASSERT_TRUE(fileio::ReadWholeFile("/proc/self/status", &read, &error)) << error;
  EXPECT_NE(read.find("Pid:"), std::string::npos);
  // The limit holds for what is read past the reported size too.
  EXPECT_FALSE(fileio::ReadWholeFile("/proc/self/status", &read, &error, 10));
  EXPECT_EQ(error, "Unable to open file \"/proc/self/status\"");
}

TEST_F(FileIo, ReadFailuresNameTheFileAndLeaveTheBytes) {
  Spit(Path("big"), std::string(1000, 'x'));
  // Each path comes with the limit passed to the read. The last one is off by a single byte: 1000
  // bytes against a limit of 999.
  const std::pair<std::string, std::size_t> cases[] = {
      {Path("missing"), fileio::kNoLimit},       {dir_, fileio::kNoLimit},  // a folder
      {"/dev/zero", fileio::kNoLimit},                                      // a device would never end
      {Path("missing/below"), fileio::kNoLimit}, {Path("big"), 999},        // more than the caller can take
  };
  for (const auto& [path, limit] : cases) {
    std::string read = "kept", error;
    EXPECT_FALSE(fileio::ReadWholeFile(path, &read, &error, limit)) << path;
    EXPECT_EQ(error, "Unable to open file \"" + path + "\"");
    EXPECT_EQ(read, "kept");
  }
  std::string read, error;
  // The limit is inclusive: the same 1000 bytes that failed at 999 are read at exactly 1000.
  EXPECT_TRUE(fileio::ReadWholeFile(Path("big"), &read, &error, 1000));
}

TEST_F(FileIo, ReadFailsWithoutPermission) {
  Spit(Path("secret"), "x");
  // Mode 000 shuts out even the owner, which matters because AsUser hands the file to the user it
  // switches to when the test runs as root.
  fs::permissions(Path("secret"), fs::perms::none);
  // The job runs in another process, so what it does to its strings is not seen here. It packs the
  // message and the untouched bytes into one answer, "message|kept", for the parent to compare.
  const testchild::Outcome outcome = AsUser([&] {
    std::string read = "kept", error;
    return (fileio::ReadWholeFile(Path("secret"), &read, &error) ? "read" : error) + "|" + read;
  });
  EXPECT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.answer, "Unable to open file \"" + Path("secret") + "\"|kept");
}

TEST_F(FileIo, AFileTooBigForTheMemoryLeftIsAMessage) {
  if (!testchild::kMemoryLimitWorks) GTEST_SKIP() << "the address sanitizer does not run under a memory limit";
  constexpr std::size_t kSize = 80 << 20;  // bigger than the heap's reserves
  {
    // The inner block closes the stream, and so flushes it, before the child reads the file. 80
    // MiB in chunks of 64 KiB makes 1280 writes.
    std::ofstream out(Path("big"), std::ios::binary);
    const std::string chunk(1 << 16, 'x');
    for (std::size_t written = 0; written < kSize; written += chunk.size()) out << chunk;
  }
  const testchild::Outcome outcome = testchild::Run([&] {
    // Growth is held to 40 MiB, half of the file, so its bytes cannot all be held in memory. A
    // limit that could not be set gives its own answer and fails the comparison below.
    if (!testchild::LimitMemoryGrowth(kSize / 2)) return std::string("no limit set");
    std::string read = "kept", error;
    const bool ok = fileio::ReadWholeFile(Path("big"), &read, &error);
    return (ok ? "read" : error) + "|" + read;
  });
  EXPECT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.answer, "Not enough memory to open file \"" + Path("big") + "\"|kept");
}

// A named pipe in the test's folder. Should a read block on it (the fault
// this guards against), a writer comes along after a minute and the read
// ends, so that the suite fails rather than hangs.
class Fifo {
 public:
  explicit Fifo(std::string path) : path_(std::move(path)) {
    EXPECT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    // Started in the constructor's body, when the mutex, the condition and the flag it uses are
    // already built.
    rescue_ = std::thread([this] {
      std::unique_lock<std::mutex> lock(mutex_);
      // The predicate is looked at before waiting and after each wake-up, so a test that ends
      // before this thread gets here is not missed, and a stray wake-up does not count as the end.
      if (done_.wait_for(lock, std::chrono::seconds(60), [this] { return over_; })) return;
      ADD_FAILURE() << "a read blocked on the pipe " << path_;
      // Without O_NONBLOCK this open would itself wait for a reader. With it the open fails at
      // once when nobody has the pipe open for reading; otherwise it releases a reader stuck in
      // open, and the close then gives that reader the end of the file.
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    });
  }
  ~Fifo() {
    {
      // The flag changes under the mutex, so the change cannot slip in between the thread's check
      // of it and its going to sleep, where the notification would be lost.
      std::lock_guard<std::mutex> lock(mutex_);
      over_ = true;
    }
    done_.notify_one();
    // The thread uses the other members, so it has to be finished before they are destroyed;
    // destroying a thread that is still joinable would also end the program.
    rescue_.join();
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool over_ = false;
  std::thread rescue_;
};

TEST_F(FileIo, ReadFailuresSayWhyForACommandLine) {
  Spit(Path("big"), std::string(1000, 'x'));
  // Nothing writes to this pipe, so a plain blocking open for reading would wait on it. The read
  // has to find out that it is no regular file without waiting for a writer.
  const Fifo fifo(Path("pipe.htm"));
  const struct {
    std::string path;
    std::size_t limit;
    const char* reason;
  } cases[] = {
      {Path("missing"), fileio::kNoLimit, "No such file or directory"},
      {dir_, fileio::kNoLimit, "Is a directory"},
      {"/dev/zero", fileio::kNoLimit, "Not a regular file"},
      {fifo.path(), fileio::kNoLimit, "Not a regular file"},
      {Path("big"), 999, "File too large"},
  };
  for (const auto& c : cases) {
    std::string read = "kept", error, reason;
    EXPECT_FALSE(fileio::ReadWholeFile(c.path, &read, &error, c.limit, &reason)) << c.path;
    // The message stays the same whatever the cause; what went wrong is told only through the
    // separate reason.
    EXPECT_EQ(error, fileio::OpenError(c.path));
    EXPECT_EQ(reason, c.reason) << c.path;
    EXPECT_EQ(read, "kept");
  }
}

TEST_F(FileIo, RunningOutOfMemoryHasItsOwnMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#endif
  EXPECT_EQ(fileio::NoMemoryError("/a b.htm"), "Not enough memory to open file \"/a b.htm\"");
  // A sparse file bigger than a child process may take.
  const std::string path = Path("huge");
  Spit(path, "");
  // Growing the file by its size alone gives 512 MiB of zeros without writing them, twice the
  // address space the child is allowed below.
  fs::resize_file(path, 512u << 20);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child makes no test assertions, as the parent would not hear of them: it folds its checks
  // into the exit status. _exit leaves without running the exit handlers and buffer flushes that
  // belong to the parent.
  if (child == 0) {
    const rlimit limit = {256u << 20, 256u << 20};
    std::string read = "kept", error, reason = "none";
    // The order counts: the limit must be in force before the read starts. The reason begins as
    // "none" and must come back empty, since running out of memory is told by the message itself.
    const bool ok = ::setrlimit(RLIMIT_AS, &limit) == 0 &&
                    !fileio::ReadWholeFile(path, &read, &error, fileio::kNoLimit, &reason) &&
                    error == fileio::NoMemoryError(path) && reason.empty() && read == "kept";
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(FileIo, ReadsTheRestOfAStream) {
  // A regular file, from where it stands.
  Spit(Path("a"), "skip" + AllBytes());
  const int file = ::open(Path("a").c_str(), O_RDONLY);
  ASSERT_GE(file, 0);
  // Steps over the four bytes of "skip", so a read that went back to the start of the file would
  // return them too.
  ASSERT_EQ(::lseek(file, 4, SEEK_SET), 4);
  std::string read, error;
  EXPECT_TRUE(fileio::ReadWholeStream(file, "-", &read, &error)) << error;
  EXPECT_EQ(read, AllBytes());
  ::close(file);

  // A pipe left non-blocking, filled a piece at a time by another thread.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
  // More than a Linux pipe holds by default (64 KiB), so the writer cannot finish until the reader
  // has taken some of it, and the two really run side by side.
  const std::string bytes = AllBytes() + std::string(200000, 'p');
  std::thread writer([&] {
    for (std::size_t at = 0; at < bytes.size(); at += 50000) {
      // The pauses let the reader find the pipe empty while the writer still has it open. On a
      // non-blocking descriptor that is an error from read and not the end of the stream, and it
      // must wait and go on.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const std::string_view piece = std::string_view(bytes).substr(at, 50000);
      for (std::size_t done = 0; done < piece.size();) {
        // Only the reading end was made non-blocking, so this write waits when the pipe is full.
        // It may still take less than it was offered, hence the count in done.
        const ssize_t n = ::write(ends[1], piece.data() + done, piece.size() - done);
        if (n > 0) done += static_cast<std::size_t>(n);
      }
    }
    ::close(ends[1]);
  });
  read.clear();
  EXPECT_TRUE(fileio::ReadWholeStream(ends[0], "-", &read, &error)) << error;
  writer.join();
  EXPECT_TRUE(read == bytes);
  ::close(ends[0]);
}

TEST_F(FileIo, StreamFailuresNameTheStream) {
  // A folder can be opened for reading, and it is the read from it that fails, so the failure has
  // to be noticed after the open.
  const int folder = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  std::string read = "kept", error, reason;
  EXPECT_FALSE(fileio::ReadWholeStream(folder, "-", &read, &error, fileio::kNoLimit, &reason));
  EXPECT_EQ(error, "Unable to open file \"-\"");
  EXPECT_EQ(reason, "Is a directory");
  ::close(folder);

  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // Ten bytes fit in the pipe, so this thread can write them before anyone reads. A pipe has no
  // size to check beforehand: going over the limit of 9 shows only while reading.
  ASSERT_EQ(::write(ends[1], "0123456789", 10), 10);
  ::close(ends[1]);
  EXPECT_FALSE(fileio::ReadWholeStream(ends[0], "-", &read, &error, 9, &reason));
  EXPECT_EQ(reason, "File too large");
  EXPECT_EQ(read, "kept");
  ::close(ends[0]);
}

// Reading in pieces

// The pieces of a read, joined, and whether each was within the size.
struct Pieces {
  std::string joined;
  std::size_t count = 0;
  bool small = true;
  // The callable holds a pointer to this object, so the object must stay where it is until the
  // read is over.
  std::function<void(std::string_view)> Take() {
    return [this](std::string_view piece) {
      joined.append(piece);
      ++count;
      // Once false it stays false. An empty piece counts as a fault too, so for an empty file the
      // flag remains true only if no piece is handed over at all.
      small = small && !piece.empty() && piece.size() <= fileio::kReadPiece;
    };
  }
};

TEST_F(FileIo, ReadsAFileInPieces) {
  // Longer than two full pieces, so the read needs at least three calls, and the joined result
  // shows that none is lost, repeated or out of order.
  const std::string bytes = AllBytes() + std::string(fileio::kReadPiece * 2 + 5, '\xd0') + "\r\n";
  Spit(Path("a"), bytes);
  Spit(Path("empty"), "");
  const std::pair<std::string, std::string> files[] = {{Path("a"), bytes}, {Path("empty"), ""}};
  for (const auto& [path, expected] : files) {
    Pieces pieces;
    std::string error;
    ASSERT_TRUE(fileio::ReadFileInPieces(path, pieces.Take(), &error)) << error;
    EXPECT_TRUE(pieces.joined == expected) << path;
    EXPECT_TRUE(pieces.small);
  }
  Pieces proc;
  std::string error;
  ASSERT_TRUE(fileio::ReadFileInPieces("/proc/self/status", proc.Take(), &error)) << error;
  EXPECT_NE(proc.joined.find("Pid:"), std::string::npos);
}

TEST_F(FileIo, PieceReadFailuresAreTheWholeReadsOnes) {
  const Fifo fifo(Path("pipe.htm"));
  const std::pair<std::string, const char*> cases[] = {
      {Path("missing"), "No such file or directory"},
      {dir_, "Is a directory"},
      {"/dev/zero", "Not a regular file"},
      {fifo.path(), "Not a regular file"},
  };
  for (const auto& [path, why] : cases) {
    Pieces pieces;
    std::string error, reason;
    EXPECT_FALSE(fileio::ReadFileInPieces(path, pieces.Take(), &error, &reason)) << path;
    EXPECT_EQ(error, fileio::OpenError(path));
    EXPECT_EQ(reason, why) << path;
    // A failure found at the start must not have handed anything to the callback, not even an
    // empty piece.
    EXPECT_EQ(pieces.count, 0u);
  }
  const int folder = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  Pieces pieces;
  std::string error, reason;
  EXPECT_FALSE(fileio::ReadStreamInPieces(folder, "-", pieces.Take(), &error, &reason));
  EXPECT_EQ(error, "Unable to open file \"-\"");
  EXPECT_EQ(reason, "Is a directory");
  ::close(folder);
}

TEST_F(FileIo, ReadsAStreamInPiecesAsTheyCome) {
  // A pipe left non-blocking, written by another thread: the reader waits
  // for each piece, and the thrower's exception reaches the caller.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
  const std::string bytes = AllBytes() + std::string(fileio::kReadPiece * 3, 'p');
  std::thread writer([&] {
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::write(ends[1], bytes.data() + done, std::min<std::size_t>(bytes.size() - done, 4096));
      if (n > 0) done += static_cast<std::size_t>(n);
    }
    ::close(ends[1]);
  });
  Pieces pieces;
  std::string error;
  EXPECT_TRUE(fileio::ReadStreamInPieces(ends[0], "-", pieces.Take(), &error)) << error;
  writer.join();
  EXPECT_TRUE(pieces.joined == bytes);
  EXPECT_TRUE(pieces.small);
  ::close(ends[0]);

  Spit(Path("a"), "abc");
  // A lack of memory in the callback passes through as the exception, whereas ReadWholeFile turns
  // its own into a message.
  EXPECT_THROW(fileio::ReadFileInPieces(
                   Path("a"), [](std::string_view) { throw std::bad_alloc(); }, &error),
               std::bad_alloc);
}

// Writing

TEST_F(FileIo, WritesANewFileWithTheUsualPermissions) {
  std::string error;
  ASSERT_TRUE(fileio::WriteFileAtomically(Path("new.htm"), AllBytes(), &error)) << error;
  EXPECT_EQ(Slurp(Path("new.htm")), AllBytes());
  // What a plain create would give: with a umask of 022, 0666 becomes 0644.
  EXPECT_EQ(ModeOf(Path("new.htm")), 0666 & ~CurrentUmask());
  EXPECT_EQ(Names(), std::set<std::string>{"new.htm"});  // no temporary file left
}

TEST_F(FileIo, WritesAnEmptyFile) {
  Spit(Path("a"), "old");
  std::string error;
  ASSERT_TRUE(fileio::WriteFileAtomically(Path("a"), "", &error));
  EXPECT_EQ(Slurp(Path("a")), "");
}

TEST_F(FileIo, OverwritingKeepsThePermissions) {
  // The old file's mode counts here and not the umask: under 022 a newly created file asked for
  // 0664 would get 0644, so the mode has to be carried over on purpose.
  for (const mode_t mode : {0600, 0640, 0644, 0664, 0755, 0700}) {
    Spit(Path("a"), "old bytes");
    ASSERT_EQ(::chmod(Path("a").c_str(), mode), 0);
    std::string error;
    ASSERT_TRUE(fileio::WriteFileAtomically(Path("a"), "new", &error)) << error;
    EXPECT_EQ(Slurp(Path("a")), "new");
    EXPECT_EQ(ModeOf(Path("a")), mode) << std::oct << mode;
  }
  EXPECT_EQ(Names(), std::set<std::string>{"a"});
}

TEST_F(FileIo, WritesThroughSymlinksToTheirTarget) {
  fs::create_directory(Path("real"));
  Spit(Path("real/page.htm"), "old");
  ::chmod(Path("real/page.htm").c_str(), 0640);
  // A relative target is resolved from the folder the link is in, not from the current folder of
  // the process.
  fs::create_symlink("real/page.htm", Path("relative"));
  fs::create_symlink(Path("relative"), Path("chain"));  // absolute, to another link
  // The link's own name is the content written, so the second round cannot pass on the bytes of
  // the first.
  for (const char* link : {"relative", "chain"}) {
    std::string error;
    ASSERT_TRUE(fileio::WriteFileAtomically(Path(link), link, &error)) << error;
    EXPECT_TRUE(fs::is_symlink(Path("relative")));
    EXPECT_TRUE(fs::is_symlink(Path("chain")));
    EXPECT_EQ(Slurp(Path("real/page.htm")), link);
    EXPECT_EQ(ModeOf(Path("real/page.htm")), 0640u);
  }
  EXPECT_EQ(Names(), (std::set<std::string>{"real", "relative", "chain"}));
}

TEST_F(FileIo, ADanglingSymlinkGetsItsTargetMade) {
  // The target does not exist yet. The write must create made.htm and leave the link a link, not
  // put a regular file in its place.
  fs::create_symlink("made.htm", Path("link"));
  std::string error;
  ASSERT_TRUE(fileio::WriteFileAtomically(Path("link"), "x", &error)) << error;
  EXPECT_TRUE(fs::is_symlink(Path("link")));
  EXPECT_EQ(Slurp(Path("made.htm")), "x");
}

TEST_F(FileIo, WriteFailuresNameTheFileAndChangeNothing) {
  fs::create_directory(Path("folder"));
  fs::create_symlink("loop2", Path("loop1"));
  fs::create_symlink("loop1", Path("loop2"));
  const std::string cases[] = {
      Path("missing/a.htm"),  // no such folder
      Path("folder"),         // a folder is not replaced by a file
      Path("loop1"),          // symlinks in a circle
      Path("folder/"),        // no file name at all
      "",
  };
  for (const std::string& path : cases) {
    std::string error;
    EXPECT_FALSE(fileio::WriteFileAtomically(path, "x", &error)) << path;
    EXPECT_EQ(error, "Unable to create file \"" + path + "\"");
  }
  EXPECT_TRUE(fs::is_directory(Path("folder")));
  EXPECT_TRUE(fs::is_empty(Path("folder")));
  // Both links of the circle are still there, and no failed attempt has left a temporary file.
  EXPECT_EQ(Names(), (std::set<std::string>{"folder", "loop1", "loop2"}));
}

TEST_F(FileIo, AFolderNobodyMayWriteInKeepsTheOldFile) {
  // Nothing can be created under /proc, not even by root.
  const std::string before = Slurp("/proc/version");
  // Were the text empty, the comparison at the end would hold without showing anything.
  ASSERT_FALSE(before.empty());
  std::string error;
  EXPECT_FALSE(fileio::WriteFileAtomically("/proc/version", "new", &error));
  EXPECT_EQ(error, "Unable to create file \"/proc/version\"");
  EXPECT_EQ(Slurp("/proc/version"), before);
}

TEST_F(FileIo, AWriteCutShortKeepsTheOldFileWhole) {
  // A file size limit stops the write half way, as a full disk would, also for root.
  Spit(Path("a"), "old bytes");
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process. When it is ignored, a write beyond the limit fails with
  // an error that the save can report.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered; the hard one stays, so the old value can be put back without
  // privileges. Of the 100000 bytes at most 4096 fit.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  // The result is kept and looked at only after the limit and the signal handler are restored,
  // since both apply to the whole test process and whatever else it writes to files.
  const bool written = fileio::WriteFileAtomically(Path("a"), std::string(100000, 'n'), &error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(written);
  EXPECT_EQ(error, "Unable to create file \"" + Path("a") + "\"");
  EXPECT_EQ(Slurp(Path("a")), "old bytes");
  EXPECT_EQ(Names(), std::set<std::string>{"a"});
}

}  // namespace
