#pragma once
// One worker thread that runs tasks in the order given, keeping only the
// latest of those still waiting: each recovery copy stands for the whole
// text, so a copy not yet begun is of no use once a newer one is asked for.
// The window's thread only hands tasks over, and typing never waits for a
// copy being written. No wx header.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace recovery {

class LatestTask {
 public:
  LatestTask();
  // Runs the task still waiting, if any, then stops: what was asked for last
  // is done before the program ends.
  ~LatestTask();
  LatestTask(const LatestTask&) = delete;
  LatestTask& operator=(const LatestTask&) = delete;

  // Runs `task` after the one running now, in place of any still waiting.
  void Put(std::function<void()> task);
  // Returns once no task waits or runs.
  void Wait();
  // Whether no task waits or runs now.
  bool Idle();

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> waiting_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: started once the rest is ready
};

}  // namespace recovery
