#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace lodestone {

/// One background thread that runs jobs in the order posted. Jobs must not throw.
class Worker {
 public:
  Worker() = default;
  /// Finishes the jobs that are left.
  ~Worker();

  void Post(std::function<void()> job);
  /// Returns once every job posted so far has run.
  void Wait();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> jobs_;  // The front one stays while it runs.
  bool stopping_ = false;
  std::thread thread_;  // Started by the first job.
};

}  // namespace lodestone
