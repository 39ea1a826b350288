// An advert event's handlers may change the list while it is raised: one subscribed meanwhile
// waits for the next raise, one cleared meanwhile does not run, and a handler whose owner is
// destroyed by an earlier one is skipped.
#include "platform/ads/ad_event.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace thumparo {
namespace {

TEST(AdEventTest, HandlersChangingTheListWhileItIsRaisedAreHandledSafely) {
  Engine engine;
  AdEvent<std::string> event;
  std::vector<std::string> heard;
  SceneObject& owner = engine.CreateObject("Owner");
  bool added = false;
  event.Subscribe([&](const std::string& text) {
    heard.push_back("first " + text);
    if (std::exchange(added, true)) return;
    event.Subscribe([&](const std::string& later) { heard.push_back("added " + later); });
    engine.DestroyImmediate(owner);
  });
  event.Subscribe(owner, [&](const std::string& text) { heard.push_back("owned " + text); });
  event.Subscribe([&](const std::string& text) { heard.push_back("last " + text); });
  event.Raise(engine, "test.event", "one");
  event.Raise(engine, "test.event", "two");
  EXPECT_EQ(heard, (std::vector<std::string>{"first one", "last one", "first two", "last two",
                                             "added two"}));

  heard.clear();
  AdEvent<std::string> clearing;
  clearing.Subscribe([&](const std::string&) {
    heard.push_back("clears");
    clearing.Clear();
  });
  clearing.Subscribe([&](const std::string&) { heard.push_back("cleared"); });
  clearing.Raise(engine, "test.clearing", "three");
  clearing.Raise(engine, "test.clearing", "four");
  EXPECT_EQ(heard, std::vector<std::string>{"clears"});
  EXPECT_EQ(clearing.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace thumparo
