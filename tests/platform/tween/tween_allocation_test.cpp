// Stepping running tweens must not touch the heap: this file counts every operator new of the
// test program while a frame of tweens runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_runner.h"

namespace {
thread_local bool gCounting = false;
thread_local int gAllocations = 0;
}  // namespace

// Every unaligned form is replaced, so each allocation is paired with its own release (the
// sanitizers check the pairing).
namespace {
void* Allocate(std::size_t size) noexcept {
  if (gCounting) ++gAllocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* AllocateOrThrow(std::size_t size) {
  if (void* memory = Allocate(size)) return memory;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
  return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

namespace thumparo {
namespace {

TEST(TweenAllocationTest, SteppingRunningTweensAllocatesNothing) {
  Engine engine;
  TweenRunner& tweens = engine.GetTweens();
  std::vector<SpriteRenderer*> sprites;
  for (int i = 0; i < 50; ++i) {
    SceneObject& object = engine.CreateObject("o");
    Transform& t = object.GetTransform();
    sprites.push_back(&object.AddComponent<SpriteRenderer>());
    tweens.MoveX(t, 8.5f, 2.0f).SetEase(Ease::Flash).SetLoops(-1, LoopType::Yoyo);
    tweens.Rotate(t, {0, 12, 0}, 1.0f).SetLoops(-1, LoopType::Incremental);
    tweens.SpriteColor(*sprites.back(), colors::kClear, 0.3f).SetLoops(-1);
    float value = 0;
    tweens
        .TweenFloat(
            t, [value] { return value; }, [](float) {}, 1.0f, 0.5f)
        .SetLoops(-1);
  }
  // Short tweens that end (and free their slots) while the others run.
  for (int i = 0; i < 20; ++i)
    tweens.Scale(sprites[i]->GetTransform(), {2, 2, 2}, 0.01f * i).SetEase(Ease::OutElastic);
  tweens.Step(1.0f / 60.0f);

  gAllocations = 0;
  gCounting = true;
  for (int frame = 0; frame < 120; ++frame) tweens.Step(1.0f / 60.0f);
  gCounting = false;
  EXPECT_EQ(gAllocations, 0);
  EXPECT_EQ(tweens.ActiveCount(), 200);
}

}  // namespace
}  // namespace thumparo
