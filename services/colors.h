// Colors: the game's palette as code uses it. Black is a dark grey and White a warm off-white.
#pragma once
#include "engine/core/math.h"

struct Colors {
    static constexpr eng::Color Black{0.1647f, 0.1725f, 0.1803f, 1};
    static constexpr eng::Color Red{0.9529f, 0.396f, 0.396f, 1};
    static constexpr eng::Color Green{0.4235f, 0.9333f, 0.549f, 1};
    static constexpr eng::Color Yellow{1, 0.9058f, 0.3803f, 1};
    static constexpr eng::Color White{1, 0.9803f, 0.8549f, 1};
};
