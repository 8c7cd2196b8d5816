// The copies' writer thread: tasks in order, only the latest of those
// waiting, and nothing asked for lost at the end.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <vector>

#include "recovery/latest_task.h"

TEST(LatestTask, ATaskNotYetBegunGivesWayToANewerOne) {
  std::vector<std::string> done;  // touched by the worker only, read after Wait
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> started;
  recovery::LatestTask writer;
  writer.Put([&] {
    started.set_value();
    released.wait();
    done.push_back("running");
  });
  started.get_future().wait();
  writer.Put([&] { done.push_back("older"); });
  writer.Put([&] { done.push_back("newer"); });
  release.set_value();
  writer.Wait();
  EXPECT_EQ(done, (std::vector<std::string>{"running", "newer"}));
  writer.Put([&] { done.push_back("later"); });
  writer.Wait();
  EXPECT_EQ(done.back(), "later");
}

TEST(LatestTask, WhatWasAskedForLastIsDoneBeforeItEnds) {
  std::atomic<int> runs{0};
  {
    recovery::LatestTask writer;
    writer.Put([&] { ++runs; });
  }
  EXPECT_EQ(runs.load(), 1);
  { recovery::LatestTask idle; }  // ends with nothing to do
}
