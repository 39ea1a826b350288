/*
 * Checks MoveOutIf, which takes the items matching a predicate out of one vector, appends them to
 * another in order and closes the gaps left behind. The items are of a type that loses its value
 * when moved onto itself, so a needless self-move of an item that stays shows up as a zero in the
 * results. A last test repeats the check with real std::function objects.
 */
#include "platform/core/move_out.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace thumparo {
namespace {

using ::testing::ElementsAre;

// Moves as libc++'s std::function does: a move onto itself leaves it empty.
struct EmptiedBySelfMove {
  int value = 0;
  explicit EmptiedBySelfMove(int v) : value(v) {}
  EmptiedBySelfMove(EmptiedBySelfMove&& other) noexcept : value(other.value) { other.value = 0; }
  // Has no check for self-assignment on purpose: when other is *this, the value is copied onto
  // itself and then zeroed, so an item holding 2 ends up holding 0.
  EmptiedBySelfMove& operator=(EmptiedBySelfMove&& other) noexcept {
    value = other.value;
    other.value = 0;
    return *this;
  }
};

std::vector<int> Values(const std::vector<EmptiedBySelfMove>& items) {
  std::vector<int> values;
  for (const EmptiedBySelfMove& item : items) values.push_back(item.value);
  return values;
}

struct MoveOutCase {
  const char* name;
  std::vector<int> items;
  std::vector<int> kept;
  std::vector<int> out;
};

class MoveOutTest : public ::testing::TestWithParam<MoveOutCase> {};

// Odd values leave. The items before the first to leave keep their own slots.
TEST_P(MoveOutTest, LeaversMoveOutInOrderAndTheRestCloseUp) {
  std::vector<EmptiedBySelfMove> items;
  for (int value : GetParam().items) items.emplace_back(value);
  std::vector<EmptiedBySelfMove> out;
  out.emplace_back(100);  // already there: the leavers go after it
  MoveOutIf(items, out, [](const EmptiedBySelfMove& item) { return item.value % 2 != 0; });
  EXPECT_EQ(Values(items), GetParam().kept);
  std::vector<int> expectedOut{100};
  expectedOut.insert(expectedOut.end(), GetParam().out.begin(), GetParam().out.end());
  EXPECT_EQ(Values(out), expectedOut);
}

// In FirstStaysThenCloseUp, 2 stays in slot 0 and must not be moved onto itself; 3 leaves, 4 moves
// to slot 1, 5 leaves and 6 moves to slot 2.
INSTANTIATE_TEST_SUITE_P(
    Lists, MoveOutTest,
    ::testing::Values(MoveOutCase{"Empty", {}, {}, {}},
                      MoveOutCase{"AllStayInTheirSlots", {2, 4, 6}, {2, 4, 6}, {}},
                      MoveOutCase{"FirstStaysThenCloseUp", {2, 3, 4, 5, 6}, {2, 4, 6}, {3, 5}},
                      MoveOutCase{"AllLeave", {1, 3}, {}, {1, 3}},
                      MoveOutCase{"LastLeaves", {2, 4, 5}, {2, 4}, {5}}),
    [](const auto& p) { return std::string(p.param.name); });

// Calling an emptied std::function throws std::bad_function_call, so calling the ones that stayed
// proves they kept their targets.
TEST(MoveOutTest, StdFunctionsThatStayStillCall) {
  std::vector<std::function<int()>> calls{[] { return 2; }, [] { return 3; }, [] { return 4; }};
  std::vector<std::function<int()>> out;
  MoveOutIf(calls, out, [](const std::function<int()>& call) { return call() == 3; });
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0](), 2);
  EXPECT_EQ(calls[1](), 4);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0](), 3);
}

}  // namespace
}  // namespace thumparo
