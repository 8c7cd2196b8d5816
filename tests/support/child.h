#pragma once
// Parts of a test that run in a child process: as another user (CI runs as
// root, whom no permission stops), under a memory limit, or to be killed. No wx
// header: the pure tests use it too.
#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

namespace testchild {

struct Outcome {
  bool finished = false;  // the job ran to its end: no signal, no crash
  std::string answer;     // what the job returned
};

// All of `s` into a pipe, and all that comes out of one until its end.
void WriteAll(int fd, const std::string& s);
std::string ReadAll(int fd);

// Runs `job` in a forked child and waits for it to end.
Outcome Run(const std::function<std::string()>& job);

// Two unprivileged users; they need no entry in /etc/passwd.
constexpr uid_t kUser = 65533;
constexpr uid_t kOtherUser = 65534;

// Whether jobs can run as another user: only root can switch.
bool CanSwitchUser();
// In a child: becomes `uid`, with the group of the same number and no other
// groups.
bool BecomeUser(uid_t uid);
// Runs `job` in a child as `uid`, with the group of the same number and no
// other groups, or as it is when it is `uid` already. Not finished when the
// switch failed.
Outcome RunAs(uid_t uid, const std::function<std::string()>& job);

// In a child: lets the address space grow by `room` bytes from now on, and no
// more. False when the limit could not be set. The heap keeps up to 64 MB in
// reserve for each thread that ever allocated, which the limit does not reach:
// blocks meant to hit the limit should be bigger than that.
bool LimitMemoryGrowth(std::size_t room);

// The address sanitizer reserves terabytes of address space up front and
// cannot run under such a limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryLimitWorks = false;
#else
constexpr bool kMemoryLimitWorks = true;
#endif

}  // namespace testchild
