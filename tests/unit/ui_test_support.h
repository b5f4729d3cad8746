// A fresh headless screen in text mode 3 with the default display settings,
// filled with a pattern so that every saved and restored cell can be checked.
#pragma once
#include "platform/console/backend.h"
#include "platform/console/text_output.h"
#include "platform/console/video.h"
#include "platform/headless/headless.h"
#include "state/session_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class ui_screen : public ::testing::Test {
  protected:
    void SetUp() override {
        session_state.display = display_settings{};
        session_state.menu_bar_item = 1;
        session_state.menu_reopen = 0;
        session_state.start_video_mode = 0;
        term = &platform::use_headless();
        platform::set_video_mode(platform::video_mode_colour_text);
        std::uint8_t* cells = platform::video_buffer();
        for (int i = 0; i < platform::video_buffer_bytes; i += 2) {
            cells[i] = static_cast<std::uint8_t>('a' + (i / 2) % 26);
            cells[i + 1] = static_cast<std::uint8_t>(0x10 + (i / 2) % 0x60);
        }
    }

    static std::vector<std::uint8_t> snapshot() {
        const std::uint8_t* cells = platform::video_buffer();
        return {cells, cells + platform::video_buffer_bytes};
    }

    // Cells of the rectangle whose attribute equals attr.
    static bool all_attr(int top, int left, int bottom, int right, std::uint8_t attr) {
        for (int r = top; r <= bottom; ++r)
            for (int c = left; c <= right; ++c)
                if (platform::cell_attr(r, c) != attr) return false;
        return true;
    }

    platform::headless_backend* term = nullptr;
};
