// A callable kept in its own room, never on the heap: what a std::function is for closures too
// large for a std::function's own room (one that holds a Ref, a shared pointer or a name), so a
// frame that starts a tween with such a closure allocates nothing.
//
//   InlineFunction<void()> done = [self] { if (self) self.Get()->Landed(); };
//
// A closure larger than the room (kRoom bytes) does not compile. It is copied and moved with its
// closure; calling an empty one throws std::bad_function_call, as a std::function does.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace thumparo {

template <class Signature, size_t kRoom = 48>
class InlineFunction;

template <class T>
struct IsStdFunction : std::false_type {};
template <class Signature>
struct IsStdFunction<std::function<Signature>> : std::true_type {};

template <class Result, class... Args, size_t kRoom>
class InlineFunction<Result(Args...), kRoom> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}
  template <class F, class Closure = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<Closure, InlineFunction> &&
                                     std::is_invocable_r_v<Result, Closure&, Args...>>>
  InlineFunction(F&& f) {
    static_assert(sizeof(Closure) <= kRoom, "the closure is too large for the function's room");
    static_assert(alignof(Closure) <= alignof(std::max_align_t));
    if constexpr (std::is_pointer_v<Closure> || std::is_member_pointer_v<Closure> ||
                  IsStdFunction<Closure>::value) {
      if (!f) return;  // an empty std::function or a null pointer stays empty
    }
    ::new (static_cast<void*>(room_)) Closure(std::forward<F>(f));
    ops_ = &OpsOf<Closure>;
  }

  InlineFunction(const InlineFunction& other) {
    if (other.ops_) other.ops_->copy(room_, other.room_);
    ops_ = other.ops_;
  }
  InlineFunction(InlineFunction&& other) noexcept {
    if (other.ops_) other.ops_->move(room_, other.room_);
    ops_ = std::exchange(other.ops_, nullptr);
  }
  InlineFunction& operator=(const InlineFunction& other) {
    if (this != &other) {
      InlineFunction copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      if (other.ops_) other.ops_->move(room_, other.room_);
      ops_ = std::exchange(other.ops_, nullptr);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  Result operator()(Args... args) const {
    if (!ops_) throw std::bad_function_call();
    return ops_->call(room_, std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    Result (*call)(void* closure, Args&&... args);
    void (*copy)(void* to, const void* from);
    void (*move)(void* to, void* from);  // and destroys `from`'s closure
    void (*destroy)(void* closure);
  };
  template <class Closure>
  static constexpr Ops OpsOf{
      [](void* closure, Args&&... args) -> Result {
        return std::invoke(*static_cast<Closure*>(closure), std::forward<Args>(args)...);
      },
      [](void* to, const void* from) { ::new (to) Closure(*static_cast<const Closure*>(from)); },
      [](void* to, void* from) {
        ::new (to) Closure(std::move(*static_cast<Closure*>(from)));
        static_cast<Closure*>(from)->~Closure();
      },
      [](void* closure) { static_cast<Closure*>(closure)->~Closure(); }};

  void Reset() {
    if (ops_) ops_->destroy(room_);
    ops_ = nullptr;
  }

  alignas(std::max_align_t) mutable unsigned char room_[kRoom];
  const Ops* ops_ = nullptr;
};

}  // namespace thumparo
