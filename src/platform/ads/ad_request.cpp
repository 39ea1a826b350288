/*
 * Builds and checks the data of an advert request. The builder's methods each change one shared
 * request_ and return the builder, so calls can be chained. Nothing is checked on the way in;
 * Problem reports the first fault it finds, or an empty string.
 */
#include "platform/ads/ad_request.h"

namespace thumparo {

bool AdDate::IsValid() const {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be checked before it indexes kDays.
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  // 2024 and 2000 are leap years, 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::string AdRequest::Problem() const {
  if (birthday && !birthday->IsValid()) return "the birthday is not a date";
  // Only the key must be non-empty; an empty value passes.
  for (const auto& extra : extras)
    if (extra.first.empty()) return "an extra has no key";
  return {};
}

AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string device) {
  request_.testDevices.push_back(std::move(device));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::AddKeyword(std::string keyword) {
  request_.keywords.push_back(std::move(keyword));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::SetGender(AdGender gender) {
  // A second call replaces the value, whereas the Add methods append.
  request_.gender = gender;
  return *this;
}

AdRequest::Builder& AdRequest::Builder::SetBirthday(AdDate birthday) {
  request_.birthday = birthday;
  return *this;
}

AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool childDirected) {
  request_.childDirected = childDirected;
  return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
  request_.extras.emplace_back(std::move(key), std::move(value));
  return *this;
}

}  // namespace thumparo
