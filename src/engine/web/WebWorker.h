#pragma once
// The download worker: one thread running every transfer at once through a curl multi handle,
// so a stalled server never holds up the others. Requests arrive from the main thread.

#include "engine/web/DownloadState.h"

#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class WebWorker {
 public:
  // The process's worker; its thread starts with the first download.
  static WebWorker& instance();
  ~WebWorker();

  // Queues a download; the worker publishes its results into the state when it ends.
  void submit(std::shared_ptr<webdetail::DownloadState> state);
  // Ends every transfer with an error and stops the thread.
  void shutdown();

  // One transfer in flight; touched by the worker thread only.
  struct Transfer;

 private:
  WebWorker() = default;
  void startThread();
  void run();
  void addPending();
  void dropAbandoned();
  void collectFinished();
  void finish(Transfer& transfer, int curlCode);
  void remove(Transfer& transfer);
  void failAll(const std::string& why);

  std::mutex lifecycle_;  // serialises starting and stopping the thread
  std::mutex mutex_;      // guards pending_ and stopping_
  std::deque<std::shared_ptr<webdetail::DownloadState>> pending_;
  bool stopping_ = false;
  std::thread thread_;
  void* multi_ = nullptr;                          // CURLM*, alive while the thread runs
  std::vector<std::unique_ptr<Transfer>> active_;  // worker thread only
};
