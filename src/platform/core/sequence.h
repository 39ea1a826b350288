// Timed sequences and real-time async tasks, both C++20 coroutines.
//
// A Sequence belongs to a component: it starts at once (running up to its first wait), waits
// scaled game time (WaitSeconds) or the end of the frame (WaitEndOfFrame), and so stands still
// while the time scale is 0. It ends when its object is deactivated or destroyed.
//
//   Sequence Deactivate() { blastEffect->Play(); co_await WaitSeconds{0.15f}; ... }
//
// An AsyncTask is detached: it waits real milliseconds (WaitRealMs), is resumed by the engine on
// the thread that steps it and outlives the component that started it. It must not touch its
// component after a wait; capture Refs (which read null once destroyed) instead.
//
// The coroutine frames of both come from a pool that keeps freed frames by size, so starting one
// reuses the memory of one that ended: a game that keeps starting the same few sequences
// allocates nothing for them once it has run a while.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace thumparo {

class Engine;

// The pool of coroutine frames (any thread; frames too large for it go to the heap).
struct CoroutineFrames {
  static void* Allocate(std::size_t size);
  // Lays out the pool's first room (once a process; each engine asks as it starts).
  static void Reserve();
  static void Free(void* frame, std::size_t size) noexcept;
};

enum class SequenceWait { None, Seconds, EndOfFrame };

class Sequence {
 public:
  struct promise_type {
    Engine* engine = nullptr;
    SequenceWait wait = SequenceWait::None;
    double resumeAt = 0;
    int64_t earliestFrame = 0;  // a wait never resumes in the frame it began
    std::exception_ptr error;

    static void* operator new(std::size_t size) { return CoroutineFrames::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      CoroutineFrames::Free(frame, size);
    }

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle handle) : handle_(handle) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Waits `seconds` of scaled game time. A wait of 0 resumes in the next frame.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};

// Waits until the end of the current frame, after drawing.
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const noexcept {
    handle.promise().wait = SequenceWait::EndOfFrame;
  }
  void await_resume() const noexcept {}
};

class AsyncTask {
 public:
  struct promise_type {
    static void* operator new(std::size_t size) { return CoroutineFrames::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      CoroutineFrames::Free(frame, size);
    }

    AsyncTask get_return_object() noexcept { return {}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
};

// Waits `milliseconds` of real time (unscaled, uncapped); resumed by the current engine.
struct WaitRealMs {
  int milliseconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) const;
  void await_resume() const noexcept {}
};

}  // namespace thumparo
