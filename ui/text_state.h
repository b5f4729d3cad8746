// The text position and colours of the text output layer, noted and put back
// by the menus and boxes, which leave them as they found them.
#pragma once
#include "platform/console/text_output.h"

#include <cstdint>

struct text_state {
    int row, column, color;
    std::int32_t background;

    static text_state note() {
        return {platform::text_row(), platform::text_column(), platform::text_color_now(),
                platform::text_background_now()};
    }
    void put_back() const {
        platform::text_goto(row, column);
        platform::text_color(color);
        platform::text_background(background);
    }
};
