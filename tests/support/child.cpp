#include "tests/support/child.h"

#include <cerrno>
#include <fstream>
#include <grp.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testchild {

void WriteAll(int fd, const std::string& s) {
  std::size_t done = 0;
  while (done < s.size()) {
    const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::string ReadAll(int fd) {
  std::string s;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return s;
    s.append(buffer, static_cast<std::size_t>(n));
  }
}

bool BecomeUser(uid_t uid) {
  const gid_t gid = static_cast<gid_t>(uid);
  return ::setgroups(0, nullptr) == 0 && ::setresgid(gid, gid, gid) == 0 && ::setresuid(uid, uid, uid) == 0;
}

Outcome Run(const std::function<std::string()>& job) {
  int ends[2];
  if (::pipe(ends) != 0) return {};
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return {};
  }
  if (pid == 0) {
    ::close(ends[0]);
    // Nothing may leave the child but through _exit: an exception caught by
    // the test framework would run the rest of the tests a second time.
    try {
      // The answer ends with a mark, so that a job cut short is told from one that returned.
      WriteAll(ends[1], job() + '\n');
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  ::close(ends[1]);
  Outcome outcome;
  outcome.answer = ReadAll(ends[0]);
  ::close(ends[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  outcome.finished =
      WIFEXITED(status) && WEXITSTATUS(status) == 0 && !outcome.answer.empty() && outcome.answer.back() == '\n';
  if (outcome.finished) outcome.answer.pop_back();
  return outcome;
}

bool CanSwitchUser() { return ::geteuid() == 0; }

Outcome RunAs(uid_t uid, const std::function<std::string()>& job) {
  return Run([&]() -> std::string {
    if (uid != ::geteuid() && !BecomeUser(uid)) ::_exit(1);
    return job();
  });
}

bool LimitMemoryGrowth(std::size_t room) {
  // Big blocks each get a mapping of their own from now on, so that the limit
  // counts them, whatever free room the heap kept from earlier tests.
  if (::mallopt(M_MMAP_THRESHOLD, 1 << 20) != 1) return false;
  // The first field of statm is the address space in use, in pages.
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  if (!(statm >> pages)) return false;
  const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + room;
  const struct rlimit rl = {limit, limit};
  return ::setrlimit(RLIMIT_AS, &rl) == 0;
}

}  // namespace testchild
