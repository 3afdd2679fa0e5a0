// The main thread's side of a download: start, poll, read the results once done.

#include "platform/Web.h"

#include "engine/web/DownloadState.h"
#include "engine/web/WebTextures.h"
#include "engine/web/WebWorker.h"

#include <cctype>
#include <mutex>

namespace {

// Guards currentLimits; both accessors copy the whole struct under it, so a caller never sees
// half-changed limits.
std::mutex limitsMutex;
WebLimits currentLimits;

const std::string& emptyText() {
  static const std::string empty;
  return empty;
}

bool startsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool isWebAddress(const std::string& url) {
  return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

}  // namespace

// `done` must be stored last: its release store pairs with the acquire load in isDone(), which
// makes the plain result fields visible to the reader. After an error, progress stays where it
// stopped.
void webdetail::DownloadState::finish(std::string errorText) {
  error = std::move(errorText);
  if (error.empty()) progress.store(1.0f);
  done.store(true, std::memory_order_release);
}

void WebBackend::setLimits(const WebLimits& limits) {
  std::lock_guard lock(limitsMutex);
  currentLimits = limits;
}

WebLimits WebBackend::limits() {
  std::lock_guard lock(limitsMutex);
  return currentLimits;
}

void WebBackend::shutdown() { WebWorker::instance().shutdown(); }

WebRequest::WebRequest() = default;

WebRequest::~WebRequest() {
  // The worker holds its own reference to the state, so it can go on using it after this object is
  // gone.
  if (state_) state_->abandoned.store(true);
}

void WebRequest::start(const std::string& url, DownloadKind kind) {
  if (state_) state_->abandoned.store(true);
  // A restart gets a fresh state, so late results of the previous download cannot show up in this
  // one.
  state_ = std::make_shared<webdetail::DownloadState>();
  state_->url = url;
  state_->kind = kind;
  state_->limits = WebBackend::limits();
  // A refused address finishes on the calling thread: isDone() is true on return and the worker is
  // never involved.
  if (url.empty()) return state_->finish("no address to download from");
  if (!isWebAddress(url)) return state_->finish("not an http or https address: " + url);
  WebWorker::instance().submit(state_);
}

const std::string& WebRequest::url() const { return state_ ? state_->url : emptyText(); }

DownloadKind WebRequest::kind() const { return state_ ? state_->kind : DownloadKind::Text; }

bool WebRequest::isStarted() const { return state_ != nullptr; }

// A request that was never started counts as done, which is why the result getters test
// isStarted() too.
bool WebRequest::isDone() const { return !state_ || state_->done.load(std::memory_order_acquire); }

const std::string& WebRequest::error() const { return isStarted() && isDone() ? state_->error : emptyText(); }

float WebRequest::progress() const { return state_ ? state_->progress.load() : 0.0f; }

long WebRequest::status() const { return isStarted() && isDone() ? state_->status : 0; }

const std::string& WebRequest::text() const { return isStarted() && isDone() ? state_->text : emptyText(); }

std::shared_ptr<const ImagePixels> WebRequest::pixels() const {
  return isStarted() && isDone() ? state_->pixels : nullptr;
}

// Before success the pixels are null and the id is empty. The first call with pixels registers
// them.
Texture WebRequest::texture() const { return Texture{WebTextures::idFor(pixels())}; }
