/*
 * Passes tasks to a single worker thread through one slot under a mutex. Put fills the slot, and
 * Work empties it and runs the task with the lock released, so Put can replace the waiting task
 * meanwhile.
 */
#include "recovery/latest_task.h"

namespace recovery {

LatestTask::LatestTask() : thread_([this] { Work(); }) {}

LatestTask::~LatestTask() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void LatestTask::Put(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_ = std::move(task);  // one not yet begun is dropped here, outside the worker
  }
  changed_.notify_all();
}

void LatestTask::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !waiting_ && !running_; });
}

bool LatestTask::Idle() {
  std::lock_guard<std::mutex> lock(mutex_);
  return !waiting_ && !running_;
}

void LatestTask::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return waiting_ || stopping_; });
    // Stopping counts only once the slot is empty, so a task put before destruction still runs.
    if (!waiting_) return;
    std::function<void()> task = std::move(waiting_);
    // A moved-from std::function is unspecified, and the waits test this slot for emptiness.
    waiting_ = nullptr;
    running_ = true;
    lock.unlock();
    task();
    task = nullptr;  // its snapshot is freed before the next is taken
    lock.lock();
    running_ = false;
    changed_.notify_all();
  }
}

}  // namespace recovery
