// Mouse reports as the INT 33h driver's counters.
#include "platform/console/terminal_mouse.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::apply_mouse_report;
using platform::input_state;
using platform::mouse_report;
using platform::mouse_tracker;

struct mouse_case {
    const char* what;
    std::vector<mouse_report> reports;
    int motion_x, motion_y, left, right;
    std::vector<std::uint16_t> keys;
};

class mouse_table : public ::testing::TestWithParam<mouse_case> {};

TEST_P(mouse_table, counts) {
    const mouse_case& c = GetParam();
    mouse_tracker tracker;
    input_state in;
    for (const auto& r : c.reports)
        apply_mouse_report(tracker, r, in);
    EXPECT_EQ(in.motion_x, c.motion_x) << c.what;
    EXPECT_EQ(in.motion_y, c.motion_y) << c.what;
    EXPECT_EQ(in.presses[0], c.left) << c.what;
    EXPECT_EQ(in.presses[1], c.right) << c.what;
    EXPECT_EQ(std::vector<std::uint16_t>(in.keys.begin(), in.keys.end()), c.keys) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    reports, mouse_table,
    ::testing::Values(
        mouse_case{
            "the first report only sets the position", {{35, 40, 12, false}}, 0, 0, 0, 0, {}},
        mouse_case{"8 mickeys a column, 16 a row",
                   {{35, 40, 12, false}, {35, 36, 14, false}},
                   -32,
                   32,
                   0,
                   0,
                   {}},
        mouse_case{"motion sums up",
                   {{35, 1, 1, false}, {35, 2, 1, false}, {35, 3, 2, false}},
                   16,
                   16,
                   0,
                   0,
                   {}},
        mouse_case{"left and right presses, releases count nothing",
                   {{0, 5, 5, false},
                    {0, 5, 5, true},
                    {2, 5, 5, false},
                    {2, 5, 5, true},
                    {1, 5, 5, false}},
                   0,
                   0,
                   1,
                   1,
                   {}},
        mouse_case{
            "a drag is motion, not presses", {{0, 5, 5, false}, {32, 6, 5, false}}, 8, 0, 1, 0, {}},
        mouse_case{"the wheel gives Up and Down",
                   {{64, 5, 5, false}, {65, 5, 5, false}},
                   0,
                   0,
                   0,
                   0,
                   {0x4800, 0x5000}},
        mouse_case{"outside 80 x 25 clamped to the edge",
                   {{35, 79, 24, false}, {35, 500, 300, false}},
                   8,
                   16,
                   0,
                   0,
                   {}},
        mouse_case{"no position: dropped",
                   {{35, 10, 10, false}, {35, 0, 5, false}, {0, -3, -3, false}},
                   0,
                   0,
                   0,
                   0,
                   {}}));

} // namespace
