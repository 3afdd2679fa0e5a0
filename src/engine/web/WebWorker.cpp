/*
 * Runs downloads on one background thread. submit() queues a shared state and wakes the thread,
 * whose loop turns queued states into curl transfers, drops abandoned ones, moves data and
 * publishes whatever has ended. Results travel back only through DownloadState, whose finish()
 * must come after every other write to it. The multi handle is created before the thread starts
 * and freed after it is joined, with lifecycle_ held for both.
 */
#include "engine/web/WebWorker.h"

#include "engine/desktop/ImageDecoder.h"
#include "platform/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace {

constexpr int kPollMilliseconds = 50;  // how soon an abandoned download is noticed

CURLM* multiOf(void* p) { return static_cast<CURLM*>(p); }

// Addresses come from feeds; a log line holds only the start of a long one.
std::string loggedAddress(const std::string& url) {
  constexpr std::size_t kShown = 200;
  return url.size() <= kShown ? url : url.substr(0, kShown) + "...";
}

std::string sizeLimitError(std::size_t limit) {
  return "download is larger than the limit of " + std::to_string(limit) + " bytes";
}

}  // namespace

// Curl keeps raw pointers to this object and its error buffer, so its address must not change
// while the transfer runs. That is why active_ holds unique_ptrs: erasing from the vector moves
// the pointers, not the transfers.
struct WebWorker::Transfer {
  std::shared_ptr<webdetail::DownloadState> state;
  CURL* easy = nullptr;
  std::string body;
  std::size_t cap = 0;
  // Tells our own stop at the cap from other write failures, which curl reports with the same
  // code.
  bool overCap = false;
  std::string statusLine;  // of the last response, e.g. "404 Not Found"
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

// The size cap lives here so that an endless or oversized body stops as soon as it crosses it.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
  // Returning fewer bytes than were offered makes curl fail the transfer. A body of exactly `cap`
  // bytes still passes: with a cap of 1048576 and 1048000 held, a block of 576 is taken and one of
  // 577 is refused.
  auto* t = static_cast<WebWorker::Transfer*>(user);
  const size_t bytes = size * count;
  if (t->state->abandoned.load()) return 0;
  if (t->body.size() + bytes > t->cap) {
    t->overCap = true;
    return 0;
  }
  t->body.append(data, bytes);
  return bytes;
}

size_t readHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<WebWorker::Transfer*>(user);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    auto space = line.find(' ');
    std::string_view rest = space == std::string_view::npos ? "" : line.substr(space + 1);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n' || rest.back() == ' ')) rest.remove_suffix(1);
    t->statusLine = std::string(rest);
  }
  return size * count;
}

int reportProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* t = static_cast<WebWorker::Transfer*>(user);
  // A non-zero return aborts the transfer.
  if (t->state->abandoned.load()) return 1;
  // The total is 0 while the size is unknown; progress then stays as it was.
  if (total > 0) {
    // 1.0 is kept for a download that has finished successfully.
    float f = static_cast<float>(static_cast<double>(now) / static_cast<double>(total));
    t->state->progress.store(std::min(f, 0.99f));
  }
  return 0;
}

void configure(WebWorker::Transfer& t) {
  const WebLimits& limits = t.state->limits;
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, t.state->url.c_str());
  // collectFinished() gets from the easy handle back to its Transfer through this pointer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  // Keeps curl from using signals for time-outs, which is not safe in a program with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Backhoe/" BACKHOE_VERSION);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Without its own limit a redirect could lead to a scheme outside the list above.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!limits.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, limits.caFile.c_str());
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
  // A server that drips just fast enough to pass the speed limit still has to finish in time.
  const bool image = t.state->kind == DownloadKind::Image;
  curl_easy_setopt(e, CURLOPT_TIMEOUT, image ? limits.imageTimeoutSeconds : limits.textTimeoutSeconds);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, readHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, reportProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
  // Curl's progress callback is off by default; without this line reportProgress would never run.
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
}

}  // namespace

WebWorker& WebWorker::instance() {
  static WebWorker worker;
  return worker;
}

WebWorker::~WebWorker() { shutdown(); }

void WebWorker::submit(std::shared_ptr<webdetail::DownloadState> state) {
  // Held to the end so that shutdown() cannot free the multi handle between the push and the
  // wake-up. Where both locks are needed, lifecycle_ is taken before mutex_.
  std::lock_guard life(lifecycle_);
  if (!thread_.joinable()) startThread();
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(state));
  }
  // Cuts the worker's poll short, so the download starts without waiting out the interval.
  curl_multi_wakeup(multiOf(multi_));
}

// Call with lifecycle_ held and no worker running; that is also why stopping_ can be reset without
// mutex_. Curl's global set-up happens once per process, however often the thread is restarted.
void WebWorker::startThread() {
  static std::once_flag global;
  std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  stopping_ = false;
  thread_ = std::thread([this] { run(); });
}

void WebWorker::shutdown() {
  std::lock_guard life(lifecycle_);
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  curl_multi_wakeup(multiOf(multi_));
  // The worker uses the multi handle until it returns, so the join must precede the cleanup.
  // Waiting with lifecycle_ held cannot deadlock, since the worker takes only mutex_.
  thread_.join();
  curl_multi_cleanup(multiOf(multi_));
  multi_ = nullptr;
}

void WebWorker::run() {
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
    }
    addPending();
    dropAbandoned();
    int running = 0;
    curl_multi_perform(multiOf(multi_), &running);
    collectFinished();
    // Sleeps until there is socket activity, a wake-up or 50 ms have passed, whichever is first.
    curl_multi_poll(multiOf(multi_), nullptr, 0, kPollMilliseconds, nullptr);
  }
  failAll("download stopped: the game is shutting down");
  releaseDecoderThreadState();
}

void WebWorker::addPending() {
  std::deque<std::shared_ptr<webdetail::DownloadState>> incoming;
  {
    std::lock_guard lock(mutex_);
    // Swapping the queue out keeps the lock short; submit() is not held up while handles are set
    // up.
    incoming.swap(pending_);
  }
  for (auto& state : incoming) {
    auto t = std::make_unique<Transfer>();
    t->state = std::move(state);
    t->cap = t->state->kind == DownloadKind::Image ? t->state->limits.maxImageBytes : t->state->limits.maxTextBytes;
    t->easy = curl_easy_init();
    if (!t->easy) {
      t->state->finish("download could not be started: out of resources");
      continue;
    }
    configure(*t);
    curl_multi_add_handle(multiOf(multi_), t->easy);
    active_.push_back(std::move(t));
  }
}

// Ends an abandoned transfer even when no data arrives to trigger a callback. After a removal the
// next transfer slides into slot i, so i advances only when nothing was removed.
void WebWorker::dropAbandoned() {
  for (size_t i = 0; i < active_.size();) {
    if (active_[i]->state->abandoned.load()) {
      active_[i]->state->finish("download abandoned");
      remove(*active_[i]);
    } else {
      ++i;
    }
  }
}

void WebWorker::collectFinished() {
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    // Copied out first because the message is no longer valid once its handle leaves the multi
    // handle.
    CURLcode code = msg->data.result;
    finish(*t, code);
    remove(*t);
  }
}

// The order of the checks picks the message: going over the cap or being abandoned also makes curl
// return an error, so both are tested before the general curl code. Each path ends in the state's
// finish(), after which the results must not be touched.
void WebWorker::finish(Transfer& t, int curlCode) {
  webdetail::DownloadState& s = *t.state;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  s.status = status;
  if (t.overCap) return s.finish(sizeLimitError(t.cap));
  if (s.abandoned.load()) return s.finish("download abandoned");
  if (curlCode != CURLE_OK) {
    const CURLcode code = static_cast<CURLcode>(curlCode);
    // The buffer holds curl's detailed message when there is one; otherwise the generic text for
    // the code is used.
    return s.finish(t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code));
  }
  // Curl counts a 404 as a successful transfer, so the status needs its own check. After redirects
  // it is that of the last response.
  if (status < 200 || status >= 300) {
    return s.finish(t.statusLine.empty() ? "HTTP status " + std::to_string(status) : t.statusLine);
  }
  if (s.kind == DownloadKind::Image) {
    std::string error;
    // Decoding here, on the worker thread, keeps the main thread free. The pixels are stored
    // before finish() publishes them.
    s.pixels = decodeImage(t.body, {s.limits.maxImageWidth, s.limits.maxImageHeight, s.limits.maxImagePixels}, error);
    if (!error.empty()) Log::line(loggedAddress(s.url) + ": " + error);
    return s.finish(error);
  }
  s.text = std::move(t.body);
  s.finish("");
}

// The easy handle must leave the multi handle before it is cleaned up. The erase destroys `t`, so
// callers must not use it afterwards.
void WebWorker::remove(Transfer& t) {
  curl_multi_remove_handle(multiOf(multi_), t.easy);
  curl_easy_cleanup(t.easy);
  auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& p) { return p.get() == &t; });
  if (it != active_.end()) active_.erase(it);
}

void WebWorker::failAll(const std::string& why) {
  // Working from the back is enough to end the loop, as remove() erases the transfer it is given.
  // States still queued never got a handle and only need finishing, so that no request waits
  // forever.
  while (!active_.empty()) {
    active_.back()->state->finish(why);
    remove(*active_.back());
  }
  std::lock_guard lock(mutex_);
  for (auto& state : pending_) state->finish(why);
  pending_.clear();
}
