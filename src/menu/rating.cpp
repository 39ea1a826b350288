/*
 * Turns a tapped star into its number and passes it to Rate, which sets all five stars and the
 * three controls on each call, so no earlier rating has to be undone first.
 */
#include "menu/rating.h"

#include "platform/core/scene_object.h"

namespace thumparo {

namespace {
constexpr int kHighRating = 4;
}  // namespace

void Rateus_Code::DeclareOperations(Operations<Rateus_Code>& ops) {
  ops.Add("Star_one", &Rateus_Code::Star_one);
  ops.Add("Star_Two", &Rateus_Code::Star_Two);
  ops.Add("Star_Three", &Rateus_Code::Star_Three);
  ops.Add("Star_Four", &Rateus_Code::Star_Four);
  ops.Add("Star_Five", &Rateus_Code::Star_Five);
}

void Rateus_Code::OnCreate() {
  instance = this;
}

void Rateus_Code::Rate(int stars) {
  const Ref<SceneObject>* lit[] = {&Star1, &Star2, &Star3, &Star4, &Star5};
  // Stars count from 1, the array from 0. Rate(3) lights lit[0] to lit[2] and unlights the other
  // two.
  for (int star = 1; star <= 5; ++star) (*lit[star - 1])->SetActive(star <= stars);
  const bool high = stars >= kHighRating;
  Thanks->SetActive(!high);
  Rate_Us->SetActive(high);
  Later->SetActive(high);
}

void Rateus_Code::Star_one() {
  Rate(1);
}

void Rateus_Code::Star_Two() {
  Rate(2);
}

void Rateus_Code::Star_Three() {
  Rate(3);
}

void Rateus_Code::Star_Four() {
  Rate(4);
}

void Rateus_Code::Star_Five() {
  Rate(5);
}

}  // namespace thumparo
