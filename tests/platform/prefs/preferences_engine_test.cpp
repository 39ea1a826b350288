// The engine and its preferences store: the store's start-up lines reach the program's log sink,
// and what a frame writes is in the file at the end of that frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

using ::testing::HasSubstr;
using testing::TempDir;

class WritesALevel : public Component {
 public:
  void OnFrame() override { GetPrefs().SetInt("Level Number", 5); }
};

TEST(EnginePreferencesTest, WhatAFrameWritesIsInTheFileWhenTheFrameEnds) {
  TempDir dir;
  const auto path = dir / "prefs.db";
  EngineOptions options;
  options.prefsPath = path.string();
  Engine engine(std::move(options));
  engine.CreateObject("Writer").AddComponent<WritesALevel>();
  engine.Step(1.0 / 60.0);

  Log log;
  PreferencesStore other(log, path);  // as a second program would see the file now
  EXPECT_EQ(other.GetInt("Level Number"), 5);
}

TEST(EnginePreferencesTest, TheStoresStartUpLinesReachTheSinkOfTheOptions) {
  TempDir dir;
  const auto path = dir / "prefs.db";
  std::ofstream(path) << "no store here";
  std::vector<std::string> printed;
  EngineOptions options;
  options.prefsPath = path.string();
  options.logSink = [&](const LogLine& line) { printed.emplace_back(line.text); };
  Engine engine(std::move(options));
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_THAT(printed[0], HasSubstr("is not a readable store"));
  EXPECT_EQ(engine.GetPrefs().Notices().size(), 1u);
}

}  // namespace
}  // namespace thumparo
