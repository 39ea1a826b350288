// The run report: a component kept across loads that watches the running level after all other
// per-frame work and prints one line per notable event to the program's output, with the time
// since the level began:
//   t=12.34 crowd +1 (Pink) size 1.50 crown on      t=14.02 crowd -1 (Green) size 1.25
//   t=20.10 diamond 3 (total 45)   t=31.00 gate Green   t=40.50 wall size 1.25
//   t=52.00 lava on / lava tick size 1.25 / lava off   t=60.00 rainbow power-up on / off
//   t=70.00 button opens the gate   t=80.00 crash into an obstacle at x 1.25 z 180.40
//   stop point   finish
// and the fight, one line per attack, hit and end (health is the fighter's health left):
//   t=90.10 player punch / player kick   t=90.90 boss hit (health 2.66)
//   t=91.20 boss left punch / boss right punch / boss kick   t=91.90 player hit (health 2.96)
//   t=99.00 boss down / player down   t=100.40 boss lands on X1.4
// It ends each level with one line "level <scene name>: <outcome>": "won (ladder X1.4, boss
// hits 7, player health 0.62)" once the beaten boss has come down on the ladder (or "won (no
// ladder, …)" when the level is completed and the ladder has no step to land on),
// "failed: <reason>" when the level is lost, or "failed: timed out" when the runner gives up.
// Watching and the event lines allocate nothing (a line is written from a buffer of the
// report's own); surveying a level at its start and its level line do.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/bot/level_survey.h"
#include "platform/core/component.h"

namespace thumparo {

class RunReport : public Component {
 public:
  explicit RunReport(std::ostream& out) : out_(&out) {}

  void OnLateFrame() override;

  // The level line of the level now running has been printed.
  bool LevelEnded() const { return ended_; }
  // The outcome part of the last level line ("won (…)", "failed: …").
  const std::string& LastOutcome() const { return lastOutcome_; }
  // Ends the running level with "failed: timed out" unless it has ended already.
  void TimedOut();

 private:
  void StartWatching();
  // One line "t=<seconds> <text>", the text printf-formatted.
  void Event(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void EndLevel(const std::string& outcome);
  void WatchCrowd();
  void LookAtMember(size_t index, bool rainbow);
  void WatchPickupsAndHazards();
  void WatchEnd();
  void WatchFight();
  void EndWon(const std::string& ladder);

  std::ostream* out_;
  std::array<char, 256> line_{};
  LevelSurvey survey_;
  std::string sceneName_;
  double startTime_ = 0;
  bool ended_ = false;
  std::string lastOutcome_;

  // What was seen last frame.
  std::vector<bool> memberActive_;
  // The engine's count of active-flag changes when the members were last looked at: while it
  // stands still, no member can have been touched.
  uint64_t activeSelfChanges_ = 0;
  bool membersSeen_ = false;
  // The members' objects, by address, with their places in survey_.members; and room for a
  // frame's changed objects and the members among them, so a frame looks only at those.
  std::vector<std::pair<const SceneObject*, size_t>> memberPlaces_;
  std::vector<const SceneObject*> changedObjects_;
  std::vector<size_t> changedMembers_;
  std::vector<bool> gateOpen_;
  std::vector<bool> wallBurst_;
  std::vector<bool> buttonPressed_;
  int diamonds_ = 0;
  bool onLava_ = false;
  float lavaTimer_ = 0.5f;
  bool rainbow_ = false;
  bool crashed_ = false;
  bool stopped_ = false;
  bool finished_ = false;

  // The fight, as last seen.
  bool playerTurn_ = false;
  bool bossTurn_ = false;
  float playerHealth_ = 0;
  float bossHealth_ = 0;
  int bossHits_ = 0;
  bool bossDown_ = false;
  bool playerDown_ = false;
  double bossDownAt_ = 0;
};

}  // namespace thumparo
