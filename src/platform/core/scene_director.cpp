#include "platform/core/scene_director.h"

#include "platform/core/engine.h"
#include "platform/data/text_escape.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/preferences_store.h"
#include "platform/render/render_scene.h"

namespace thumparo {

namespace {
// Lists up to this many scenes whole; a longer list shows its head and tail.
constexpr size_t kListedWhole = 12;
constexpr size_t kShownHead = 4;
// Head and tail together must stay below kListedWhole, or the jump in Describe would go backwards
// and repeat names.
constexpr size_t kShownTail = 3;
}  // namespace

SceneDirector::SceneDirector(Engine& engine, SceneList scenes, ObjectLifecycle& objects,
                             Scheduler& scheduler)
    : engine_(engine), objects_(objects), scheduler_(scheduler), scenes_(std::move(scenes)) {}

int SceneDirector::IndexOf(std::string_view name) const {
  // With duplicate names the first entry wins; later ones can be reached only by index.
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool SceneDirector::Request(std::string_view name) {
  const int index = IndexOf(name);
  if (index < 0) {
    // The name may come from a stored value: Quoted keeps a line end in it on the line.
    engine_.GetLog().Error("Scene " + Quoted(name) +
                           " couldn't be loaded: it is not in the scene list (" + Describe() +
                           "); the current scene stays");
    return false;
  }
  pendingIndex_ = index;
  return true;
}

bool SceneDirector::Request(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= Count()) {
    engine_.GetLog().Error("Scene at build index " + std::to_string(buildIndex) +
                           " couldn't be loaded: the scene list has " + std::to_string(Count()) +
                           " scenes; the current scene stays");
    return false;
  }
  pendingIndex_ = buildIndex;
  return true;
}

void SceneDirector::RunPendingLoad() {
  if (pendingIndex_ < 0) return;
  const int index = std::exchange(pendingIndex_, -1);
  if (const auto& prepare = scenes_[static_cast<size_t>(index)].prepare) prepare();
  {
    PhysicsWorld::ClearingScope clearing(engine_.GetPhysics());
    objects_.DestroyRoots(true);
    scheduler_.DropInvokesOfDestroyed();
    // The old scene's memory goes before the new one is built, which then takes its place: a
    // retry touches no more memory than a first start.
    objects_.FreeDestroyed();
  }
  engine_.GetRender().ResetEnvironment();  // sky and fog belong to the scene
  engine_.GetPrefs().KeepRoomForNewKeys();
  activeIndex_ = index;
  activeName_ = scenes_[static_cast<size_t>(index)].name;
  ++loads_;
  {
    Engine::BuildScope scope(engine_);
    engine_.RunGuarded("building scene " + Quoted(activeName_),
                       [&] { scenes_[static_cast<size_t>(index)].build(engine_); });
  }  // the scene's objects are created and enabled as the scope closes
  objects_.KeepRoomAfterLoad();
}

std::string SceneDirector::Describe() const {
  if (scenes_.empty()) return "no scenes";
  const size_t count = scenes_.size();
  const bool whole = count <= kListedWhole;
  std::string list = whole ? "" : std::to_string(count) + " scenes: ";
  for (size_t i = 0; i < count; ++i) {
    if (!whole && i == kShownHead) {
      list += ", …";
      i = count - kShownTail;
    }
    if (i > 0) list += ", ";
    list += Quoted(scenes_[i].name);
  }
  return list;
}

}  // namespace thumparo
