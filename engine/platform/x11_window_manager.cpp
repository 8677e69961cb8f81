/*
 * Asks the X server whether a window manager has announced itself, using the display connection
 * SDL already holds. A window off X11, a library that does not load or a function not found all
 * end in false.
 */
#include "engine/platform/x11_window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace eng {

// A manager names itself on the root window (_NET_SUPPORTING_WM_CHECK). libX11 is SDL's own,
// loaded at run time as SDL loads it, so the game links no X11.
bool OnXWithoutWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version to learn which struct layout the caller has, so it must be set before
    // the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    void* lib = SDL_LoadObject("libX11.so.6");
    if (!lib) return false;
    auto internAtom = reinterpret_cast<decltype(&XInternAtom)>(SDL_LoadFunction(lib, "XInternAtom"));
    auto getProperty = reinterpret_cast<decltype(&XGetWindowProperty)>(SDL_LoadFunction(lib, "XGetWindowProperty"));
    auto rootWindow = reinterpret_cast<decltype(&XDefaultRootWindow)>(SDL_LoadFunction(lib, "XDefaultRootWindow"));
    auto xfree = reinterpret_cast<decltype(&XFree)>(SDL_LoadFunction(lib, "XFree"));
    bool none = false;
    if (internAtom && getProperty && rootWindow && xfree) {
        Display* d = info.info.x11.display;
        // True means look up without creating: None says the server has no such name, so no
        // manager can have set the property.
        Atom check = internAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // The order matters: a None atom is never queried. Presence is all that counts, so one
        // item is enough to ask for.
        none = check == None || getProperty(d, rootWindow(d), check, 0, 1, False, AnyPropertyType, &type, &format,
                                            &count, &after, &data) != Success || count == 0;
        if (data) xfree(data);
    }
    // The function pointers are dead from here on.
    SDL_UnloadObject(lib);
    return none;
#else
    (void)window;
    return false;
#endif
}

}  // namespace eng
