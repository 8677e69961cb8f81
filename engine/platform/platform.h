// The platform backend the app's loop stands on: a window and real devices on the desktop, or
// nothing at all for headless runs (tests, CI, screenshots).
//
// The app's loop, in order:
//   eng::Engine engine(cfg);
//   auto platform = headless ? Platform::CreateHeadless(engine) : Platform::CreateDesktop(engine);
//   std::string err;
//   if (!platform->Init(err)) { engine.LogError(err); return 1; }   // adds Input, Renderer, Audio
//   ... add the Content module and load content (the renderer already knows the pixel density) ...
// or, to load content while the window's renderer is made: Open, add the modules, start loading
// on a thread, OpenRenderer, wait for the content.
//   while (platform->PollEvents() && !engine.QuitRequested()) {
//       if (!platform->Paused()) engine.Step(platform->FrameDelta());
//       platform->Present();
//   }
// Init adds the eng::Input, eng::Renderer and eng::Audio modules to the engine unless the app added
// them first (then it configures the ones it finds). Nothing of the game runs while Paused(): the
// platform also pauses all sound then, and the first frame after resuming gets a clamped step.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace eng {

class Engine;

class Platform {
public:
    // No window and no sound device; fixed 1/60 s steps; input only from scripts and tests. The
    // renderer draws into a 540 x 960 software target, only when the app asks (screenshots).
    static std::unique_ptr<Platform> CreateHeadless(Engine& engine);
    // A resizable, high-DPI aware SDL2 window (portrait 9:16), vsync, the default sound device,
    // mouse as the first touch, real or emulated sensors.
    static std::unique_ptr<Platform> CreateDesktop(Engine& engine);
    // The browser build's (Emscripten): the page's canvas, touch, the browser's motion sensors,
    // saves carried to IndexedDB. Only in that build.
    static std::unique_ptr<Platform> CreateWeb(Engine& engine);

    virtual ~Platform();

    // Opens what the backend needs and adds/configures the engine's Input, Renderer and Audio
    // modules: Open, then OpenRenderer. On failure, returns false with a one-line reason in error.
    bool Init(std::string& error) { return Open(error) && OpenRenderer(error); }
    // The quick part: devices, the window and the modules, with the renderer's pixel density
    // already that of the window, so content can load; the renderer cannot draw yet.
    virtual bool Open(std::string& error) = 0;
    // The slow part, which content loading on another thread may overlap: the drawing context
    // (a GPU driver takes a tenth of a second for it). Adds no module; the pixel density changes
    // only if the window's drawable turns out other than its size said.
    virtual bool OpenRenderer(std::string& error) { (void)error; return true; }
    // Handles pending events and feeds eng::Input. Returns false once the player quits (Esc, the
    // window's close button).
    virtual bool PollEvents() = 0;
    // Game time for the next frame: fixed 1/60 s headless; measured on the desktop, clamped so the
    // first frame after a pause or a stall does not jump.
    virtual float FrameDelta() = 0;
    // Focus lost, minimised or sent to the background: the app must not step the engine.
    virtual bool Paused() const { return false; }
    // The game waits a moment for the platform (a save on its way to lasting storage): the app
    // shows the last frame again and does not step, and no pause panel opens for it.
    virtual bool Holding() const { return false; }
    // Shows the frame the engine just rendered (nothing headless).
    virtual void Present() = 0;
    // Shows a first picture at once, before content loads: bars, and the largest centred rectangle
    // of width / height aspect in picture (nothing headless).
    virtual void PresentFirstFrame(Color /*picture*/, Color /*bars*/, float /*aspect*/) {}
    // Whether this backend has a window (the desktop one).
    virtual bool HasWindow() const { return false; }
};

// The fixed step of headless runs.
inline constexpr float kHeadlessFrameDelta = 1.0f / 60.0f;

// The per-user data folder (ends with '/'), from SDL_GetPrefPath, with an empty XDG_DATA_HOME
// treated as unset (SDL would otherwise put saves at the file system root). Created if missing;
// "" when there is none.
std::string UserDataDir();
// The default settings store file: "settings.json" in UserDataDir(), or "" when there is none.
std::string DefaultSettingsPath();

// Where the game's content is (a folder or its zip archive): the --content one if given (even if it does not exist, so the
// error names it), else the source tree's folder if it exists, else the installed one.
std::string FindContentDir(const std::string& commandLineDir, const std::string& sourceTreeDir,
                           const std::string& installedDir);

}  // namespace eng
