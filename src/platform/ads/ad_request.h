// What a primary-network advert request carries, and the builder that makes one.
//
// Build() never fails; a request the network cannot take (a birthday that is no date) fails
// when it is loaded, through the advert's failed-to-load event. A request naming any test
// device is served test adverts.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace thumparo {

enum class AdGender { Unknown, Male, Female };

struct AdDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to the month's length
  bool IsValid() const;
};

struct AdRequest {
  // The kit's stand-in for "the device this runs on is a simulator".
  static constexpr const char* kTestDeviceSimulator = "simulator";

  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  AdGender gender = AdGender::Unknown;
  std::optional<AdDate> birthday;
  std::optional<bool> childDirected;
  std::vector<std::pair<std::string, std::string>> extras;

  bool IsTest() const { return !testDevices.empty(); }
  // Why the network refuses the request, or empty when it takes it.
  std::string Problem() const;

  class Builder;
};

class AdRequest::Builder {
 public:
  Builder& AddTestDevice(std::string device);
  Builder& AddKeyword(std::string keyword);
  Builder& SetGender(AdGender gender);
  Builder& SetBirthday(AdDate birthday);
  Builder& TagForChildDirectedTreatment(bool childDirected);
  Builder& AddExtra(std::string key, std::string value);
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

}  // namespace thumparo
