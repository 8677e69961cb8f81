// Whether a window lives on an X display that runs no window manager: there SDL's full screen
// only tells SDL that the window grew, and the desktop backend must grow the window itself. Kept
// apart because X11's headers define names (None, Status, ...) that the engine uses.
#pragma once

struct SDL_Window;

namespace eng {

// False off X11, and when it cannot tell.
bool OnXWithoutWindowManager(SDL_Window* window);

}  // namespace eng
