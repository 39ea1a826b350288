// A row of colliders without a body (a track's pieces): they enter the world together, and leave
// it a few at a time or all at once (a level loaded again), and the world sees exactly the ones
// that are there, to ray casts and to a runner passing through them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "physics_scene.h"

namespace thumparo {
namespace {

using testing::ContactLog;
using testing::Mover;
using testing::StepFrames;

constexpr float kGap = 2;

// What happens to the row after it first entered the world.
enum class Then {
  Stays,
  EveryOtherLeaves,       // deactivated in the running world
  AllLeaveAndComeBack,    // every piece deactivated, then active again
  SceneLoadedAgain,       // a new row in place of the old one, as a level's retry
  PiecesBuiltAfterLeave,  // every piece leaves and as many new ones enter before the next step
};

struct RowCase {
  const char* name;
  int pieces;
  Then then;
};

class RestingPieces : public ::testing::TestWithParam<RowCase> {
 protected:
  void SetUp() override {
    EngineOptions options;
    options.scenes.push_back({"row", [this](Engine& built) { BuildRow(built); }});
    engine_ = std::make_unique<Engine>(std::move(options));
    engine_->GetPhysics().ValidateEachStep(true);
    engine_->LoadSceneNow("row");
    StepFrames(*engine_, 2);
  }

  void BuildRow(Engine& engine) {
    ++rows_;
    pieces_.clear();
    for (int i = 0; i < GetParam().pieces; ++i) pieces_.push_back(&Piece(engine, i));
    SceneObject& runner = engine.CreateObject("runner");
    runner.GetTransform().SetPosition(Vec3(0, 0, -3));
    auto& sphere = runner.AddComponent<SphereCollider>();
    sphere.radius = 0.25f;
    sphere.isTrigger = true;
    runner.AddComponent<Body>().isKinematic = true;
    runner.AddComponent<ContactLog>().journal = &journal_;
    runner_ = &runner;
  }

  SceneObject& Piece(Engine& engine, int i) {
    SceneObject& piece =
        engine.CreateObject("piece " + std::to_string(i) + "/" + std::to_string(rows_));
    piece.GetTransform().SetPosition(Vec3(0, 0, kGap * static_cast<float>(i)));
    piece.AddComponent<BoxCollider>().size = Vec3(1, 1, 1);
    return piece;
  }

  // The pieces a ray straight down onto each place sees, in order.
  std::vector<std::string> Seen() {
    std::vector<std::string> seen;
    PhysicsWorld& world = engine_->GetPhysics();
    for (int i = 0; i < GetParam().pieces; ++i) {
      RaycastHit hit;
      if (world.Raycast(Vec3(0, 5, kGap * static_cast<float>(i)), Vec3(0, -1, 0), 10, hit))
        seen.push_back(hit.collider->Object().Name());
    }
    return seen;
  }

  // The pieces the runner's trigger begins to touch as it passes along the row, in order.
  std::vector<std::string> Touched() {
    journal_.clear();
    runner_->AddComponent<Mover>().delta = Vec3(0, 0, 0.25f);
    StepFrames(*engine_, static_cast<int>(60 * (kGap * GetParam().pieces + 6) / 0.25f / 50));
    std::vector<std::string> begun;
    for (const std::string& line : journal_)
      if (line.rfind("runner begin ", 0) == 0) begun.push_back(line.substr(13));
    return begun;
  }

  std::unique_ptr<Engine> engine_;
  std::vector<SceneObject*> pieces_;
  SceneObject* runner_ = nullptr;
  std::vector<std::string> journal_;
  int rows_ = 0;
};

TEST_P(RestingPieces, AreSeenExactlyWhileInTheWorld) {
  const RowCase& row = GetParam();
  std::vector<SceneObject*> there = pieces_;
  switch (row.then) {
    case Then::Stays:
      break;
    case Then::EveryOtherLeaves:
      there.clear();
      for (size_t i = 0; i < pieces_.size(); ++i) {
        if (i % 2)
          pieces_[i]->SetActive(false);
        else
          there.push_back(pieces_[i]);
      }
      break;
    case Then::AllLeaveAndComeBack:
      for (SceneObject* piece : pieces_) piece->SetActive(false);
      EXPECT_TRUE(Seen().empty());
      for (SceneObject* piece : pieces_) piece->SetActive(true);
      break;
    case Then::SceneLoadedAgain:
      engine_->LoadSceneNow("row");
      there = pieces_;
      break;
    case Then::PiecesBuiltAfterLeave:
      for (SceneObject* piece : pieces_) engine_->DestroyImmediate(*piece);
      pieces_.clear();
      ++rows_;
      for (int i = 0; i < row.pieces; ++i) pieces_.push_back(&Piece(*engine_, i));
      there = pieces_;
      break;
  }
  StepFrames(*engine_, 2);

  std::vector<std::string> names;
  for (SceneObject* piece : there) names.push_back(piece->Name());
  std::vector<std::string> seen = Seen();
  EXPECT_EQ(seen, names);
  EXPECT_EQ(Touched(), names);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RestingPieces,
    ::testing::Values(RowCase{"FewStay", 5, Then::Stays}, RowCase{"ManyStay", 300, Then::Stays},
                      RowCase{"FewHalfLeave", 5, Then::EveryOtherLeaves},
                      RowCase{"ManyHalfLeave", 300, Then::EveryOtherLeaves},
                      RowCase{"ManyLeaveAndComeBack", 300, Then::AllLeaveAndComeBack},
                      RowCase{"FewLoadedAgain", 5, Then::SceneLoadedAgain},
                      RowCase{"ManyLoadedAgain", 300, Then::SceneLoadedAgain},
                      RowCase{"ManyBuiltAfterLeave", 300, Then::PiecesBuiltAfterLeave}),
    [](const ::testing::TestParamInfo<RowCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace thumparo
