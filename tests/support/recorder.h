// A component that writes down every hook the engine calls on it, so tests can check the order.
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace thumparo::testing {

class Recorder : public Component {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string label;
  bool notePhysicsSteps = false;  // off by default: they come and go with the accumulator

  void OnCreate() override { Note("OnCreate"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnFirstFrame() override { Note("OnFirstFrame"); }
  void OnFrame() override { Note("OnFrame"); }
  void OnLateFrame() override { Note("OnLateFrame"); }
  void OnPhysicsStep() override {
    if (notePhysicsSteps) Note("OnPhysicsStep");
  }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    if (journal) journal->push_back(label + "." + hook);
  }
};

// Steps `engine` by `frames` frames of 1/60 s.
inline void StepFrames(Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.Step(1.0 / 60.0);
}

}  // namespace thumparo::testing
