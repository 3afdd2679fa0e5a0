#pragma once
// Timed sequences: an operation written as a coroutine that waits on game time and then acts.
//
//   Sequence onoff(SceneObject* obj, bool value, float time) {
//     co_await Wait::seconds(time);
//     obj->setActive(value);
//   }
//   startSequence(onoff(pickmesh, true, 1));
//
// With GCC 12, name a capturing lambda before waiting on it (auto done = [op] {...};
// co_await Wait::until(done);): a lambda written inside the co_await expression is destroyed
// twice by that compiler.
//
// A sequence runs at once up to its first wait when started, and belongs to the component that
// started it: it ends, without running further, when that component's object is switched off
// or destroyed. Waits stand still while the time scale is 0.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What the sequence is waiting for.
  struct WaitState {
    enum class Kind { None, Seconds, Frame, Until } kind = Kind::None;
    double seconds = 0.0;         // game seconds still to wait
    std::function<bool()> until;  // polled once per frame
  };

  struct promise_type {
    WaitState wait;
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Sequence() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  // Runs until the next wait or the end.
  void resume() {
    if (!done()) handle_.resume();
  }
  WaitState& waitState() { return handle_.promise().wait; }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace Wait {

struct Seconds {
  double s;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept { h.promise().wait = {Sequence::WaitState::Kind::Seconds, s, {}}; }
  void await_resume() const noexcept {}
};

struct Frame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept { h.promise().wait = {Sequence::WaitState::Kind::Frame, 0.0, {}}; }
  void await_resume() const noexcept {}
};

struct Until {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Sequence::Handle h) {
    h.promise().wait = {Sequence::WaitState::Kind::Until, 0.0, std::move(condition)};
  }
  void await_resume() const noexcept {}
};

// Waits n seconds of game time.
inline Seconds seconds(double n) { return {n}; }
// Waits until the next frame.
inline Frame frame() { return {}; }
// Waits until condition() is true, checked once per frame (downloads, scene loads).
inline Until until(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace Wait
