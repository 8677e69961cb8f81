// The desktop backend on SDL's dummy video driver: events are pushed as SDL would deliver them and
// the engine's Input, pause and timing are checked after the platform has handled them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"

namespace {

// Fixed time per Frame(), so frame counts in these tests convert to time: 60 frames are one
// second.
constexpr float kStep = 1.0f / 60.0f;

// Turns off only the echo; LogLines() still fills, and a test below counts its entries.
eng::EngineConfig Quiet() {
    eng::EngineConfig c;
    c.echoLog = false;
    return c;
}

// Gives each test its own engine and an initialised platform. Tests push raw SDL events, call
// Frame() or PollEvents() to have them handled, then read the result from Input, Audio or the
// platform.
class DesktopTest : public ::testing::Test {
protected:
    DesktopTest() : engine(Quiet()) {}
    void SetUp() override {
        // The 0 lets a video driver already chosen in the environment win, while the sound driver
        // below is forced. Both must be in place before Init.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 1);  // a silent real device: pausing goes through OpenAL
        platform = eng::Platform::CreateDesktop(engine);
        std::string error;
        ASSERT_TRUE(platform->Init(error)) << error;
        input = engine.Module<eng::Input>();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // whatever the dummy window said at birth
        // Read after Init, once the screen size is known; tests scale SDL's 0 to 1 finger
        // coordinates by these to get the expected pixels.
        W = float(engine.screen.width);
        H = float(engine.screen.height);
    }
    // The platform was made on the engine, so it goes first. The member order below gives the same
    // order of destruction.
    void TearDown() override { platform.reset(); }

    // One frame as the app runs it: events, then a fixed step.
    bool Frame() {
        // Polling comes first so that events a test has pushed are in Input when the step runs and
        // can be checked right after. The step runs even if the poll reports quitting or a pause.
        bool going = platform->PollEvents();
        engine.Step(kStep);
        return going;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // SDL copies the event into its queue, so callers may change and push theirs again. A result
    // other than 1 means that it was filtered out or failed. The ASSERT leaves only this function,
    // not the calling test.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Coordinates are SDL's fractions of the window with y growing downward; values outside 0 to 1
    // stand for a finger dragged out of it.
    static void Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    // The state is derived from the type so that the two agree, as they do in events from SDL
    // itself.
    static void KeyEvent(Uint32 type, SDL_Keycode code, Uint16 mod = 0, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = code;
        e.key.keysym.mod = mod;
        Push(e);
    }
    static void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    static void MouseButton(Uint32 type, Uint8 button) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
    // The relative motion is passed in, not worked out from earlier positions, so a single event
    // can stand for a drag of any length. The state is the mask of buttons held during the move.
    static void MouseMove(int x, int y, int xrel, int yrel, Uint32 state) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = xrel;
        e.motion.yrel = yrel;
        e.motion.state = state;
        Push(e);
    }

    // Declared before the platform and therefore destroyed after it.
    eng::Engine engine;
    std::unique_ptr<eng::Platform> platform;
    // Borrowed from the engine, which owns the module; null until SetUp has run Init.
    eng::Input* input = nullptr;
    float W = 0, H = 0;
};

TEST_F(DesktopTest, OpensAPortraitWindowThatDrawsEveryFrame) {
    EXPECT_TRUE(platform->HasWindow());
    EXPECT_FALSE(platform->Paused());
    auto* r = engine.Module<eng::Renderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->DrawEveryFrame());
    EXPECT_GT(H, W) << "portrait";
    EXPECT_NEAR(W / H, 9.0f / 16.0f, 0.01f);
    // The smaller ratio wins, so an area 10 units high and 5.625 wide fits whichever side is
    // tighter. At exactly 9:16 both agree: 960 / 10 = 540 / 5.625 = 96.
    EXPECT_NEAR(r->PixelDensity(), std::min(H / 10.0f, W / 5.625f), 1e-3);
    Frames(3);
    platform->Present();
    EXPECT_GE(r->FramesDrawn(), 3);
    engine.Module<eng::Audio>()->WaitForDevice();  // opened on its own thread
    const auto& log = engine.LogLines();
    // With position 0, rfind can match only at the very start, which makes it a prefix test. Each
    // kind of line must appear exactly once.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("sound is ", 0) == 0; }), 1);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("window: ", 0) == 0; }), 1);
}

// Content loads while the window's renderer is made: the density it rasterises at is the
// window's from Open on, and the renderer (made afterwards) finds it right.
TEST(DesktopOpen, TheWindowsPixelDensityIsKnownBeforeItsRendererIsMade) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 1);
    eng::Engine engine(Quiet());
    auto platform = eng::Platform::CreateDesktop(engine);
    std::string error;
    // Open and OpenRenderer are called one by one in place of Init, so that the density can be
    // read between them. That is why this test does without the DesktopTest fixture, whose SetUp
    // runs Init.
    ASSERT_TRUE(platform->Open(error)) << error;
    auto* r = engine.Module<eng::Renderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->HasTarget());
    const float before = r->PixelDensity();
    // Still having the default here would mean that the window's size had not been taken into
    // account yet.
    EXPECT_NE(before, eng::kDefaultPixelDensity);
    ASSERT_TRUE(platform->OpenRenderer(error)) << error;
    EXPECT_TRUE(r->HasTarget());
    const float w = float(engine.screen.width), h = float(engine.screen.height);
    EXPECT_FLOAT_EQ(r->PixelDensity(), std::min(h / 10.0f, w / 5.625f));
    // An unchanged value means that content rasterised between the two calls has the right
    // resolution.
    EXPECT_FLOAT_EQ(r->PixelDensity(), before);
    engine.Step(kStep);
    platform->Present();
    EXPECT_GE(r->FramesDrawn(), 1);
}

TEST_F(DesktopTest, FingersBecomeTouchesAndThePointerUnclamped) {
    // SDL_MOUSE_TOUCHID is the device id SDL gives to touches it makes from the mouse, so this is
    // a left click as SDL reports it in finger form.
    Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.25f);
    Frame();
    ASSERT_EQ(input->TouchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).fingerId, 0);
    EXPECT_EQ(input->GetTouch(0).phase, eng::TouchPhase::Began);
    EXPECT_NEAR(input->GetTouch(0).position.x, 0.5f * W, 1e-3);
    EXPECT_NEAR(input->GetTouch(0).position.y, 0.75f * H, 1e-3) << "y up from the bottom";
    EXPECT_TRUE(input->GetPointerButtonDown(eng::kPrimaryButton));

    Finger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 1.25f, -0.5f);  // dragged out past the corner
    Frame();
    EXPECT_NEAR(input->PointerPosition().x, 1.25f * W, 1e-3);
    // Flipping y gives 1 - (-0.5) = 1.5 heights. Clamping to the window would have given 1.0 on
    // both axes.
    EXPECT_NEAR(input->PointerPosition().y, 1.5f * H, 1e-3);

    Finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 1.25f, -0.5f);
    Frame();
    EXPECT_TRUE(input->GetPointerButtonUp(eng::kPrimaryButton));
}

TEST_F(DesktopTest, MouseButtonsAloneMakeNoTouchSoATapCountsOnce) {
    // SDL sends both the mouse button and its finger 0; only the finger may count.
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    Frame();
    EXPECT_EQ(input->TouchCount(), 0);
    EXPECT_FALSE(input->GetPointerButton(eng::kPrimaryButton));
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    Frame();

    MouseMove(int(W / 4), 0, 0, 0, 0);  // hover moves the pointer without pressing
    Frame();
    EXPECT_FALSE(input->GetPointerButton(eng::kPrimaryButton));
}

TEST_F(DesktopTest, FingerIdsAreSmallAndReused) {
    Finger(SDL_FINGERDOWN, 7, 1001, 0.1f, 0.1f);
    Finger(SDL_FINGERDOWN, 7, 1002, 0.9f, 0.9f);
    Frame();
    ASSERT_EQ(input->TouchCount(), 2);
    EXPECT_EQ(input->GetTouch(0).fingerId, 0);
    EXPECT_EQ(input->GetTouch(1).fingerId, 1);
    // Finger 1002 stays down, so the id set free is the first finger's 0 and not 1.
    Finger(SDL_FINGERUP, 7, 1001, 0.1f, 0.1f);
    Frames(2);
    Finger(SDL_FINGERDOWN, 7, 1003, 0.5f, 0.5f);
    Frame();
    bool reused = false;
    // Searches the whole list because 1002 is still in it and the order of touches is not taken
    // for granted. Asking for Began as well keeps the ended touch, which also had id 0, from
    // matching.
    for (const auto& t : input->Touches()) reused |= t.fingerId == 0 && t.phase == eng::TouchPhase::Began;
    EXPECT_TRUE(reused) << "the freed id 0 goes to the next finger";
}

TEST_F(DesktopTest, KeysReachTheGameButNotTheWindowKeys) {
    KeyEvent(SDL_KEYDOWN, SDLK_SPACE);
    Frame();
    EXPECT_TRUE(input->GetKeyDown(eng::Key::Space));
    KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 0, 1);  // auto-repeat
    Frame();
    // An auto-repeat must not look like a second press, or holding a key would trigger its action
    // again and again; the key still counts as held.
    EXPECT_FALSE(input->GetKeyDown(eng::Key::Space));
    EXPECT_TRUE(input->GetKey(eng::Key::Space));
    KeyEvent(SDL_KEYUP, SDLK_SPACE);
    KeyEvent(SDL_KEYDOWN, SDLK_F11);
    KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    Frame();
    EXPECT_TRUE(input->GetKeyUp(eng::Key::Space));
    EXPECT_FALSE(input->GetKeyDown(eng::Key::F11)) << "F11 switches full screen";
    EXPECT_FALSE(input->GetKeyDown(eng::Key::Return)) << "Alt+Enter switches full screen";
    // No key-up was sent for the Alt+Enter above, so this press counts as new only if the
    // swallowed one left no held state in Input.
    KeyEvent(SDL_KEYDOWN, SDLK_RETURN);
    Frame();
    EXPECT_TRUE(input->GetKeyDown(eng::Key::Return));
}

// Esc (and the phone's back key) is the game's to read: it opens the pause panel, it does not quit.
TEST_F(DesktopTest, EscapeReachesTheGameAsAKeyAndDoesNotQuit) {
    EXPECT_TRUE(Frame());
    KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_TRUE(Frame());
    EXPECT_TRUE(input->GetKeyDown(eng::Key::Escape));
}

TEST_F(DesktopTest, CloseRequestQuits) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    // No step is needed: the false result alone tells the loop to end.
    EXPECT_FALSE(platform->PollEvents());
}

TEST_F(DesktopTest, FocusLossAndMinimisingPauseGameAndSound) {
    auto* audio = engine.Module<eng::Audio>();
    ASSERT_NE(audio, nullptr);
    struct Case {
        Uint8 away, back;
    } cases[] = {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                 {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}};
    // Both pairs run on the same platform, so the second also shows that the first resume left
    // nothing paused.
    for (const auto& c : cases) {
        Frame();
        Window(c.away);
        // Only events are polled from here to the resume, with no engine step, so both the pause
        // and the return must come from event handling alone.
        platform->PollEvents();
        EXPECT_TRUE(platform->Paused());
        EXPECT_TRUE(audio->AllPaused());
        platform->Present();  // the app shows the last picture while paused
        Window(c.back);
        platform->PollEvents();
        EXPECT_FALSE(platform->Paused());
        EXPECT_FALSE(audio->AllPaused());
        // The exact 1/60 belongs to the first call after the resume, however long the pause took.
        // The second call is an ordinary one and has to stay within 0.1 s.
        EXPECT_EQ(platform->FrameDelta(), 1.0f / 60.0f) << "the first frame after a pause gets a plain step";
        EXPECT_LE(platform->FrameDelta(), 0.1f);
    }
}

TEST_F(DesktopTest, GoingToTheBackgroundPausesAtOnce) {
    auto* audio = engine.Module<eng::Audio>();
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    Push(e);
    // Seen by the event watch as it is sent, before the loop gets to it: the system may give the
    // app no more time.
    EXPECT_TRUE(platform->Paused());
    EXPECT_TRUE(audio->AllPaused());
    e.type = SDL_APP_DIDENTERFOREGROUND;
    Push(e);
    // Coming back is checked only after a poll, unlike going away, which had to show before one.
    platform->PollEvents();
    EXPECT_FALSE(platform->Paused());
    EXPECT_FALSE(audio->AllPaused());
}

// On a phone the system sends the background events from its own thread: the watch sees them
// there and the game and its sound stop at once; the main loop's next look finishes the hold, and
// the way back resumes it.
TEST_F(DesktopTest, GoingToTheBackgroundFromAnotherThreadPausesAtOnce) {
    auto* audio = engine.Module<eng::Audio>();
    ASSERT_NE(audio, nullptr);
    auto sendFromSystem = [](Uint32 type) {
        std::thread system([type] {
            SDL_Event e{};
            e.type = type;
            SDL_PushEvent(&e);
        });
        system.join();
    };
    Frame();
    sendFromSystem(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_TRUE(platform->Paused());
    EXPECT_TRUE(audio->AllPaused());
    platform->PollEvents();
    EXPECT_TRUE(audio->AllPaused()) << "held on the main thread too";
    sendFromSystem(SDL_APP_DIDENTERFOREGROUND);
    platform->PollEvents();
    EXPECT_FALSE(platform->Paused());
    EXPECT_FALSE(audio->AllPaused());
    // Away and back before the main loop looks at all: nothing stays held.
    sendFromSystem(SDL_APP_WILLENTERBACKGROUND);
    sendFromSystem(SDL_APP_DIDENTERFOREGROUND);
    platform->PollEvents();
    EXPECT_FALSE(platform->Paused());
    EXPECT_FALSE(audio->AllPaused());
}

// The system flicks the app to the background and back from its own thread while the main loop
// runs its frames: whatever the interleaving, the loop ends with the game and its sound going
// (run under a thread sanitizer, this is where the watch and the loop would share plain state).
TEST_F(DesktopTest, BackgroundFlickersFromAnotherThreadWhileTheLoopRuns) {
    auto* audio = engine.Module<eng::Audio>();
    ASSERT_NE(audio, nullptr);
    std::atomic<bool> done{false};
    std::thread system([&] {
        for (int i = 0; i < 100; ++i) {
            SDL_Event e{};
            e.type = SDL_APP_WILLENTERBACKGROUND;
            SDL_PushEvent(&e);
            std::this_thread::yield();
            e.type = SDL_APP_DIDENTERFOREGROUND;
            SDL_PushEvent(&e);
        }
        done = true;
    });
    while (!done) Frame();
    system.join();
    Frames(2);
    EXPECT_FALSE(platform->Paused());
    EXPECT_FALSE(audio->AllPaused());
}

TEST_F(DesktopTest, ArrowKeysTiltTheEmulatedAccelerometer) {
    Frame();
    // Lying flat, the device reads gravity along -z alone.
    EXPECT_NEAR(input->Acceleration().z, -9.81f, 1e-3);
    KeyEvent(SDL_KEYDOWN, SDLK_RIGHT);
    KeyEvent(SDL_KEYDOWN, SDLK_UP);
    Frames(2);
    const eng::Vec3 early = input->Acceleration();
    EXPECT_GT(early.x, 0);
    Frames(60);
    const eng::Vec3 a = input->Acceleration();
    EXPECT_GT(a.x, early.x) << "tilting takes a moment";
    // Full tilt is 35 degrees: sin 35 is about 0.574, times 9.81 gives 5.63. Both axes reach that
    // in full at once, which leaves z about -5.74, since 5.63² + 5.63² + 5.74² is roughly 9.81².
    const float s = std::sin(35.0f * eng::kDeg2Rad) * 9.81f;
    EXPECT_NEAR(a.x, s, 1e-3);
    EXPECT_NEAR(a.y, s, 1e-3);
    EXPECT_NEAR(std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z), 9.81f, 1e-3) << "still gravity, leaning";
    EXPECT_LT(a.z, 0);
    KeyEvent(SDL_KEYUP, SDLK_RIGHT);
    KeyEvent(SDL_KEYUP, SDLK_UP);
    Frames(60);
    EXPECT_NEAR(input->Acceleration().x, 0, 1e-4);
    EXPECT_NEAR(input->Acceleration().z, -9.81f, 1e-3);
}

TEST_F(DesktopTest, RightDragTurnsTheEmulatedGyroscope) {
    int ww = 0, wh = 0;
    // If no window has id 1, the sizes stay 0 and the ASSERT below ends the test before anything
    // is divided up.
    SDL_Window* w = SDL_GetWindowFromID(1);
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    ASSERT_GT(ww, 0);
    Frame();
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    MouseMove(ww / 2, wh / 2, ww / 4, -wh / 4, SDL_BUTTON_RMASK);
    Frame();
    EXPECT_TRUE(input->GetPointerButton(eng::kSecondaryButton));
    EXPECT_EQ(input->TouchCount(), 0) << "the right button is no touch";
    const eng::Vec3 r = input->GyroRotationRate();
    // A quarter of the window in a 1/60 s frame: a quarter of 0.5 rad, per 1/60 s.
    EXPECT_NEAR(r.y, 0.125f * 60.0f, 0.05f);
    // SDL's y grows downward, so -wh / 4 is an upward drag: 0.125 rad in 1/60 s makes -7.5 rad/s.
    // The tolerance leaves room for quarters rounded to whole pixels.
    EXPECT_NEAR(r.x, -0.125f * 60.0f, 0.05f) << "dragging up tips the top away";
    // The button is still down but nothing moved in this frame. The rate has to fall to zero by
    // itself, or the phone would go on turning after the mouse stops.
    Frame();
    EXPECT_EQ(input->GyroRotationRate().y, 0.0f) << "no drag, no turn";
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    // Real movement with no button in the mask, so a rate other than zero would mean that plain
    // hovering turns the phone.
    MouseMove(ww / 2, wh / 2, 50, 50, 0);
    Frame();
    EXPECT_EQ(input->GyroRotationRate().y, 0.0f);
    EXPECT_FALSE(input->GetPointerButton(eng::kSecondaryButton));
}

// A mouse alone tilts the phone: a left-button drag stands in for the tilt while no arrow key is held.
TEST_F(DesktopTest, ALeftDragTiltsTheEmulatedAccelerometerWhenNoKeyIs) {
    int ww = 0, wh = 0;
    SDL_Window* w = SDL_GetWindowFromID(1);
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    ASSERT_GT(ww, 0);
    Frame();
    EXPECT_TRUE(input->SensorsEmulated());
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    MouseMove(ww / 2, wh / 2, ww / 2, 0, SDL_BUTTON_LMASK);  // far to the right
    // One motion event is enough: the tilt builds up and holds for as long as the button is down,
    // unlike the gyroscope rate, which lasts only for the frame of its motion.
    Frames(60);
    const float full = std::sin(35.0f * eng::kDeg2Rad) * 9.81f;
    EXPECT_NEAR(input->Acceleration().x, full, 1e-3) << "right side down";
    EXPECT_NEAR(input->Acceleration().y, 0, 1e-3);
    KeyEvent(SDL_KEYDOWN, SDLK_LEFT);  // a key wins over the drag
    // The drag to the right is still held here. Reaching the full value on the other side shows
    // that the key replaces the drag and is not added to it.
    Frames(60);
    EXPECT_NEAR(input->Acceleration().x, -full, 1e-3);
    KeyEvent(SDL_KEYUP, SDLK_LEFT);
    // Key and button both have to be up before the tilt returns to level.
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    Frames(60);
    EXPECT_NEAR(input->Acceleration().x, 0, 1e-4) << "let go, it lies flat again";
}

}  // namespace
