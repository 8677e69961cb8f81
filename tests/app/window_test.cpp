// The game in a real X11 window on a private Xvfb server: the letterbox follows the window when it is
// resized, so the whole 9:16 picture stays in view with bars around it, and the first thing the
// window shows is the title's colour, not black. Skipped where there is no Xvfb.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "game_flow/game_setup.h"
#include "services/colors.h"
// Last: X11's headers define names such as None and Status.
#include <SDL_syswm.h>

extern char** environ;

namespace {

constexpr float kAspect = 0.5625f;

bool Near(eng::Color a, eng::Color b) {
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
}

// A private X server for this test program, started once and stopped at the end.
class Xvfb {
public:
    bool Start() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return false;
        for (int n = 90 + int(getpid() % 200); n < 400; ++n) {
            // Built with append: g++ 12 warns (-Wrestrict) on "literal" + a temporary string.
            const std::string num = std::to_string(n);
            std::string sock = "/tmp/.X11-unix/X";
            sock += num;
            std::string lock = "/tmp/.X";
            lock += num;
            lock += "-lock";
            if (std::filesystem::exists(sock) || std::filesystem::exists(lock)) continue;
            display_.assign(1, ':');
            display_ += num;
            std::string d = display_;
            const char* argv[] = {"Xvfb", d.c_str(), "-screen", "0", "1280x1280x24", "-nolisten", "tcp", nullptr};
            if (posix_spawn(&pid_, "/usr/bin/Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
            // The server is another process: its socket appears in real time, not game time.
            for (int i = 0; i < 200; ++i) {
                if (std::filesystem::exists(sock)) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
            Stop();
            return false;
        }
        return false;
    }
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

Xvfb* server = nullptr;

// The window's real size on the X server, which is what the player sees (SDL may believe other).
SDL_Point RealSize(SDL_Window* window) {
    SDL_Point size{-1, -1};
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    void* lib = SDL_LoadObject("libX11.so.6");
    if (!lib || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return size;
    auto sync = reinterpret_cast<decltype(&XSync)>(SDL_LoadFunction(lib, "XSync"));
    auto attributes = reinterpret_cast<decltype(&XGetWindowAttributes)>(SDL_LoadFunction(lib, "XGetWindowAttributes"));
    XWindowAttributes a{};
    if (sync && attributes) {
        sync(info.info.x11.display, False);
        if (attributes(info.info.x11.display, info.info.x11.window, &a)) size = {a.width, a.height};
    }
    SDL_UnloadObject(lib);
    return size;
}

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = new Xvfb;
        if (!server->Start()) {
            delete server;
            server = nullptr;
        }
    }
    static void TearDownTestSuite() {
        if (server) server->Stop();
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        if (!server) GTEST_SKIP() << "no Xvfb";
        setenv("DISPLAY", server->Display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);  // pixels read back as drawn
        setenv("ALSOFT_DRIVERS", "null", 1);
        settings = std::string(DD_TEST_OUT) + "/window_test_settings.json";
        std::filesystem::remove(settings);
        eng::EngineConfig cfg;
        cfg.echoLog = false;
        engine = std::make_unique<eng::Engine>(cfg);
        platform = eng::Platform::CreateDesktop(*engine);
        std::string error;
        ASSERT_TRUE(platform->Init(error)) << error;
        renderer = engine->Module<eng::Renderer>();
        window = SDL_GetWindowFromID(1);
        for (Uint32 id = 2; !window && id < 16; ++id) window = SDL_GetWindowFromID(id);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        platform.reset();
        engine.reset();
    }
    void StartGame() {
        GameOptions g;
        g.settingsPath = settings;
        eng::Content& content = AddGameModules(*engine, g);
        content.Load("root.json")->Instantiate(nullptr);
        InstallGame(*engine, g);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform->PollEvents();
            engine->Step(1.0f / 60.0f);
            platform->Present();
        }
    }
    // Resizes the window as a window manager would and runs until the game has seen it.
    void ResizeTo(int w, int h) {
        SDL_SetWindowSize(window, w, h);
        for (int i = 0; i < 120 && (engine->screen.width != w || engine->screen.height != h); ++i) Frames(1);
        Frames(3);
    }
    eng::Color Pixel(int x, int y) {
        renderer->RenderFrame();
        return renderer->PixelAt(x, y);
    }

    // Just inside each edge of the largest centred 9:16 rectangle the title's red shows (where no
    // roach or button stands), just outside it the bars begin.
    void ExpectLetterboxed(int width, int height) {
        float pw = float(width), ph = float(height);
        if (pw / ph > kAspect) pw = ph * kAspect;
        else ph = pw / kAspect;
        const int x0 = int((float(width) - pw) / 2), x1 = int((float(width) + pw) / 2);
        const int y0 = int((float(height) - ph) / 2), y1 = int((float(height) + ph) / 2);
        const int midX = width / 2, midY = height / 2;
        int red = 0, samples = 0;
        for (int i = 1; i < 10; ++i) {
            int x = x0 + int(pw * float(i) / 10), y = y0 + int(ph * float(i) / 10);
            for (auto [px, py] : {std::pair{x0 + 3, y}, std::pair{x1 - 4, y}, std::pair{x, y0 + 3}, std::pair{x, y1 - 4}}) {
                ++samples;
                red += Near(Pixel(px, py), Colors::Red);
            }
        }
        EXPECT_GE(red, samples * 3 / 4) << "the picture's edges are in view";
        if (x0 > 3) {
            EXPECT_TRUE(Near(Pixel(x0 - 3, midY), Colors::Black)) << "a bar on the left";
            EXPECT_TRUE(Near(Pixel(x1 + 2, midY), Colors::Black)) << "a bar on the right";
        }
        if (y0 > 3) {
            EXPECT_TRUE(Near(Pixel(midX, y0 - 3), Colors::Black)) << "a bar at the top";
            EXPECT_TRUE(Near(Pixel(midX, y1 + 2), Colors::Black)) << "a bar at the bottom";
        }
    }

    std::string settings;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::Platform> platform;
    eng::Renderer* renderer = nullptr;
    SDL_Window* window = nullptr;
};

// Bars are the palette's dark grey; the title's picture is red to its edges.
TEST_F(WindowTest, TheWholePictureStaysInViewWhenTheWindowIsResized) {
    StartGame();
    Frames(120);  // the title's fade from black is over
    struct Shape {
        int w, h;
    };
    for (Shape s : {Shape{443, 960}, Shape{900, 700}, Shape{540, 960}}) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        ResizeTo(s.w, s.h);
        ASSERT_EQ(engine->screen.width, s.w);
        ASSERT_EQ(engine->screen.height, s.h);
        ExpectLetterboxed(s.w, s.h);
    }
}

// Before any content has loaded, the window already shows the title's colour inside its bars.
TEST_F(WindowTest, TheFirstFrameShowsTheTitlesColourAtOnce) {
    platform->PresentFirstFrame(Colors::Red, Colors::Black, kAspect);
    const int w = engine->screen.width, h = engine->screen.height;
    EXPECT_TRUE(Near(renderer->PixelAt(w / 2, h / 2), Colors::Red));
    EXPECT_TRUE(Near(renderer->PixelAt(w / 2, 2), Colors::Red)) << "a 9:16 window is all picture";
}

// F11 on a display with no window manager: the window itself covers the display (not only SDL's idea
// of it), the picture is letterboxed into it, and a second F11 brings the window back.
TEST_F(WindowTest, FullScreenWithoutAWindowManagerFillsTheDisplay) {
    StartGame();
    Frames(120);
    auto pressF11 = [&] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    };
    const SDL_Point before = RealSize(window);
    pressF11();
    for (int i = 0; i < 120 && engine->screen.width != 1280; ++i) Frames(1);
    Frames(3);
    const SDL_Point full = RealSize(window);
    EXPECT_EQ(full.x, 1280);
    EXPECT_EQ(full.y, 1280);
    EXPECT_EQ(engine->screen.width, full.x) << "the game draws for the window it has";
    EXPECT_EQ(engine->screen.height, full.y);
    ExpectLetterboxed(full.x, full.y);
    pressF11();
    for (int i = 0; i < 120 && engine->screen.width == 1280; ++i) Frames(1);
    const SDL_Point back = RealSize(window);
    EXPECT_EQ(back.x, before.x);
    EXPECT_EQ(back.y, before.y);
}

}  // namespace
