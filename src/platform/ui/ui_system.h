// The UI event system: pointer events to buttons, and the currently selected object.
// The engine calls DispatchPointer() once per frame, after physics and before OnFrame.
#pragma once

namespace thumparo {

class Engine;

class UiSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void DispatchPointer();

 private:
  Engine& engine_;
};

}  // namespace thumparo
