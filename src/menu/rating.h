// A five-star rating panel: tapping star n lights stars 1 to n and unlights the rest; one to three
// stars show the thanks control and hide the rate and later controls, four or five do the
// opposite. A later tap replaces the earlier display completely; the rating is not stored. What
// the three controls do is bound in the scene.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class Rateus_Code : public Component {
 public:
  static inline Ref<Rateus_Code> instance;
  static void DeclareOperations(Operations<Rateus_Code>& ops);

  Ref<SceneObject> Star1;
  Ref<SceneObject> Star2;
  Ref<SceneObject> Star3;
  Ref<SceneObject> Star4;
  Ref<SceneObject> Star5;
  Ref<SceneObject> Rate_Us;
  Ref<SceneObject> Later;
  Ref<SceneObject> Thanks;

  void OnCreate() override;

  void Star_one();
  void Star_Two();
  void Star_Three();
  void Star_Four();
  void Star_Five();

 private:
  void Rate(int stars);
};

}  // namespace thumparo
