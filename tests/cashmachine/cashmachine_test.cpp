// The cash machine played headless: a player watches which keys the machine lights, taps them back
// where they are on the keypad, and on a later day types the stored PIN from memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/settings/settings.h"
#include "game_flow/game_manager.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/cashmachine/cashmachine_button.h"
#include "minigames/cashmachine/cashmachine_game.h"
#include "minigames/cashmachine/cashmachine_screen.h"
#include "services/camera_handler.h"
#include "services/colors.h"

namespace {

constexpr const char* kTeach = "scenes/cashmachine_teach.json";
constexpr const char* kRemember = "scenes/cashmachine_remember.json";
constexpr double kIntroLimit = 60;
// Longer than a key stays down, so that the next tap is a new press.
constexpr double kBetweenTaps = 0.3;

constexpr auto kPace = GameHarness::Clicks::Every20thFrame;

CashmachineGame* StartPlaying(GameHarness& h) { return h.StartPlaying<CashmachineGame>(kIntroLimit, kPace); }

Cashmachine_button* Key(CashmachineGame* game, int i) { return game->Buttons.at(size_t(i))->GetComponent<Cashmachine_button>(); }

bool KeysOn(CashmachineGame* game) {
    for (eng::Object* b : game->Buttons)
        if (!b->GetComponent<eng::Collider2D>()->enabled()) return false;
    return !game->Buttons.empty();
}

bool Lit(CashmachineGame* game, int i) {
    Cashmachine_button* k = Key(game, i);
    return k->myRenderer->sprite == k->CorrectSprite;
}

// Watches one demonstration to its end (the keys come on) and returns the keys that lit up, in order.
std::vector<int> WatchDemo(GameHarness& h, CashmachineGame* game) {
    std::vector<int> seen;
    std::vector<bool> was(game->Buttons.size(), false);
    bool done = h.RunUntil(
        [&] {
            for (size_t i = 0; i < was.size(); ++i) {
                bool lit = Lit(game, int(i));
                if (lit && !was[i]) seen.push_back(int(i));
                was[i] = lit;
            }
            return KeysOn(game);
        },
        30);
    EXPECT_TRUE(done) << "the demonstration never handed the keys over";
    return seen;
}

void TapKey(GameHarness& h, CashmachineGame* game, int i) {
    h.Tap(game->Buttons.at(size_t(i))->Position().xy());
    h.RunFor(kBetweenTaps);
}

bool Over(CashmachineGame* game) { return GameHarness::GameOver(game); }

eng::Color CameraColor() { return CameraHandler::Instance->myCamera->backgroundColor; }

float MarkerAlpha(CashmachineGame* game, int i) {
    return game->Screen->CodeHolder->Child(size_t(i))->GetComponent<eng::SpriteRenderer>()->Alpha();
}

// Standard Base64, for reading the stored form back independently of the game's own reader.
std::vector<unsigned char> FromBase64(const std::string& text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<unsigned char> out;
    int bits = 0;
    unsigned value = 0;
    for (char ch : text) {
        if (ch == '=') break;
        value = ((value << 6) | unsigned(alphabet.find(ch))) & 0xffffffu;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((value >> bits) & 0xff));
        }
    }
    return out;
}

// The "PIN" key as the player would find it in the save: tag 1, then little-endian int32s.
std::vector<int> StoredPin(GameHarness& h) {
    std::vector<unsigned char> b = FromBase64(h.settings().GetString("PIN"));
    EXPECT_FALSE(b.empty());
    EXPECT_EQ(b.empty() ? -1 : b[0], 1);
    EXPECT_EQ((b.size() - 1) % 4, 0u);
    std::vector<int> pin;
    for (size_t i = 1; i + 3 < b.size(); i += 4)
        pin.push_back(int(uint32_t(b[i]) | uint32_t(b[i + 1]) << 8 | uint32_t(b[i + 2]) << 16 | uint32_t(b[i + 3]) << 24));
    return pin;
}

// Plays a whole teaching scene as a player: watch each stage, repeat it. Returns the PIN learnt.
std::vector<int> LearnPin(GameHarness& h, CashmachineGame* game, bool screenshot = false) {
    std::vector<int> seen;
    for (int stage = 0; stage <= game->SequenceLength; ++stage) {
        seen = WatchDemo(h, game);
        EXPECT_EQ(seen.size(), size_t(stage + 1)) << "stage " << stage << " shows one key more";
        for (size_t i = 0; i < seen.size(); ++i) {
            if (screenshot && stage == 2 && i == 1) {
                h.Tap(game->Buttons.at(size_t(seen[i]))->Position().xy());
                h.Step(3);
                h.Screenshot("cashmachine_teach.png");
                h.RunFor(kBetweenTaps);
                continue;
            }
            EXPECT_FALSE(Over(game));
            TapKey(h, game, seen[i]);
        }
    }
    return seen;
}

}  // namespace

// Teaching with SequenceLength 3: stages of 1, 2, 3 and 4 keys; the fourth key of the fourth stage
// wins and exactly those four key indices are stored under "PIN".
TEST(Cashmachine, TeachingStagesGrowAndTheWinStoresThePin) {
    GameHarness h({.scene = kTeach});
    CashmachineGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->SequenceLength, 3);
    ASSERT_FALSE(game->Remembering());
    EXPECT_FALSE(h.settings().HasKey("PIN"));

    std::vector<int> pin = LearnPin(h, game, true);
    EXPECT_TRUE(Over(game)) << "the last key of the last stage wins";
    EXPECT_EQ(game->ButtonOrder, pin);
    EXPECT_EQ(StoredPin(h), pin);
    EXPECT_EQ(GameManager::LoadList(), pin);
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30, kPace));
}

// A stage's markers stay lit after its last key until the next demonstration hides them, 1 s later.
TEST(Cashmachine, MarkersStayLitUntilTheNextDemonstration) {
    GameHarness h({.scene = kTeach});
    CashmachineGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    std::vector<int> first = WatchDemo(h, game);
    TapKey(h, game, first[0]);
    std::vector<int> second = WatchDemo(h, game);
    ASSERT_EQ(second.size(), 2u);
    h.Tap(game->Buttons.at(size_t(second[0]))->Position().xy());
    h.RunFor(kBetweenTaps);
    h.Tap(game->Buttons.at(size_t(second[1]))->Position().xy());
    h.RunFor(0.95);
    EXPECT_FLOAT_EQ(MarkerAlpha(game, 0), 1);
    EXPECT_FLOAT_EQ(MarkerAlpha(game, 1), 1);
    EXPECT_FLOAT_EQ(MarkerAlpha(game, 2), 0);
    EXPECT_FALSE(KeysOn(game)) << "the next demonstration has begun";
    // Then the demonstration clears them (and lights them again one by one as it plays).
    ASSERT_TRUE(h.RunUntil([&] { return MarkerAlpha(game, 0) == 0 && MarkerAlpha(game, 1) == 0; }, 0.4));
    EXPECT_FLOAT_EQ(MarkerAlpha(game, 4), 1) << "the field behind the markers is never hidden";
}

// A wrong key in teaching: its marker shows, the key lights red, the street turns red and the
// fail lines lead back to the title.
TEST(Cashmachine, WrongKeyWhileTeachingFails) {
    GameHarness h({.scene = kTeach});
    CashmachineGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    std::vector<int> first = WatchDemo(h, game);
    int wrong = (first[0] + 1) % int(game->Buttons.size());
    h.Tap(game->Buttons.at(size_t(wrong))->Position().xy());
    h.Step(2);
    EXPECT_TRUE(Over(game));
    EXPECT_EQ(Key(game, wrong)->myRenderer->sprite, Key(game, wrong)->IncorrectSprite);
    EXPECT_EQ(CameraColor(), Colors::Red);
    EXPECT_FALSE(KeysOn(game));
    h.RunFor(0.3);
    EXPECT_FLOAT_EQ(MarkerAlpha(game, 0), 1);
    h.Screenshot("cashmachine_wrong.png");
    EXPECT_FALSE(h.settings().HasKey("PIN")) << "nothing is stored after a loss";
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 30, kPace));
}

// Remembering: nothing is shown, the keys take the stored PIN at once (a key may repeat), and the
// win stores it again unchanged.
TEST(Cashmachine, RememberedPinTypedFromMemoryWins) {
    GameHarness h({.scene = kRemember});
    const std::vector<int> pin{4, 4, 9, 0};
    GameManager::SaveList(pin);
    CashmachineGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->Remembering());
    h.Step();
    EXPECT_TRUE(KeysOn(game)) << "keys on at once";
    bool anyLit = false;
    h.RunUntil(
        [&] {
            for (int i = 0; i < int(game->Buttons.size()); ++i) anyLit = anyLit || Lit(game, i);
            return false;
        },
        2.5);
    EXPECT_FALSE(anyLit) << "the machine shows nothing";
    for (size_t i = 0; i < pin.size(); ++i) {
        EXPECT_FALSE(Over(game));
        if (i == 2) {
            h.Screenshot("cashmachine_remember.png");
        }
        TapKey(h, game, pin[i]);
    }
    EXPECT_TRUE(Over(game));
    EXPECT_EQ(CameraColor(), game->BackgroundColor);
    EXPECT_EQ(StoredPin(h), pin);
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30, kPace));
}

// Remembering: a wrong key at any position fails at once.
TEST(Cashmachine, RememberingFailsAtTheFirstWrongKey) {
    const std::vector<int> pin{2, 7, 7, 5};
    for (size_t wrongAt = 0; wrongAt < pin.size(); ++wrongAt) {
        SCOPED_TRACE("wrong key at position " + std::to_string(wrongAt));
        GameHarness h({.scene = kRemember});
        GameManager::SaveList(pin);
        CashmachineGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        for (size_t i = 0; i < wrongAt; ++i) TapKey(h, game, pin[i]);
        EXPECT_FALSE(Over(game));
        h.Tap(game->Buttons.at(size_t((pin[wrongAt] + 3) % 10))->Position().xy());
        h.Step(2);
        EXPECT_TRUE(Over(game));
        EXPECT_EQ(CameraColor(), Colors::Red);
        EXPECT_EQ(StoredPin(h), pin) << "a failed attempt leaves the PIN alone";
    }
}

// A key pressed again while it is still down (within 0.25 s) counts once.
TEST(Cashmachine, DoublePressWithinAQuarterSecondCountsOnce) {
    GameHarness h({.scene = kRemember});
    GameManager::SaveList({4, 4, 9, 0});
    CashmachineGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    eng::Vec2 four = game->Buttons.at(4)->Position().xy();
    h.Tap(four);
    h.RunFor(0.1);
    h.Tap(four);
    h.RunFor(0.1);
    EXPECT_EQ(game->PositionInSequence, 1);
    EXPECT_FALSE(Over(game));
    h.RunFor(0.2);
    TapKey(h, game, 4);
    EXPECT_EQ(game->PositionInSequence, 2);
}

// Remembering has a bar: when its time runs out the game is lost, and the street stays its colour.
TEST(Cashmachine, RememberingTimesOut) {
    GameHarness h({.scene = kRemember});
    GameManager::SaveList({1, 2, 3, 4});
    CashmachineGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->Bar);
    TapKey(h, game, 1);
    h.RunFor(game->GameTime - 1);
    EXPECT_FALSE(Over(game));
    ASSERT_TRUE(h.RunUntil([&] { return Over(game); }, 2));
    EXPECT_EQ(CameraColor(), game->BackgroundColor);
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 30, kPace));
}

// Remembering with nothing it could accept teaches a fresh PIN instead: the player is never asked
// for keys nobody showed, never let in with nothing to match, and leaves with a full PIN stored.
TEST(Cashmachine, RememberingWithoutAUsablePinTeachesOne) {
    struct Case {
        const char* what;
        std::function<void(GameHarness&)> store;
    };
    const Case cases[] = {
        {"no PIN stored", [](GameHarness&) {}},
        {"an empty PIN", [](GameHarness&) { GameManager::SaveList({}); }},
        {"a short PIN", [](GameHarness&) { GameManager::SaveList({3, 1}); }},
        {"a key that is not on the pad", [](GameHarness&) { GameManager::SaveList({3, 1, 10, 2}); }},
        {"a negative key", [](GameHarness&) { GameManager::SaveList({3, -1, 0, 2}); }},
        {"the wrong tag", [](GameHarness& h) { h.settings().SetString("PIN", "AgEAAAACAAAAAwAAAAQAAAA="); }},
        {"a torn value", [](GameHarness& h) { h.settings().SetString("PIN", "AQEAAAACAA=="); }},
        {"not Base64 at all", [](GameHarness& h) { h.settings().SetString("PIN", "%%% not a pin %%%"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness h({.scene = kRemember});
        c.store(h);
        CashmachineGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        EXPECT_FALSE(game->Remembering());
        EXPECT_TRUE(h.LogContains("teaching a new one"));
        EXPECT_FALSE(game->Bar) << "teaching is untimed";
        // Typing anything before the machine has shown a key does nothing: the keys are off.
        h.Tap(game->Buttons.at(0)->Position().xy());
        h.Step(2);
        EXPECT_FALSE(Over(game));
        EXPECT_EQ(game->PositionInSequence, 0);
        std::vector<int> pin = LearnPin(h, game);
        EXPECT_TRUE(Over(game));
        EXPECT_EQ(StoredPin(h), pin);
        EXPECT_EQ(pin.size(), size_t(game->SequenceLength + 1));
    }
}

// A longer stored PIN is accepted from its first SequenceLength + 1 keys and kept as it was.
TEST(Cashmachine, LongerStoredPinUsesItsFirstKeys) {
    GameHarness h({.scene = kRemember});
    const std::vector<int> pin{5, 6, 7, 8, 9};
    GameManager::SaveList(pin);
    CashmachineGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->Remembering());
    for (int i = 0; i < 4; ++i) TapKey(h, game, pin[size_t(i)]);
    EXPECT_TRUE(Over(game));
    EXPECT_EQ(StoredPin(h), pin);
}

// The two days in one run: the PIN taught on the first is the one asked for on the second.
TEST(Cashmachine, TaughtPinIsTheOneRemembered) {
    GameHarness h({.scene = kTeach});
    ASSERT_TRUE(h.Loaded());
    SceneHandler_new::Instance->Games.resize(3);
    SceneHandler_new::Instance->Games[2] = h.engine().Module<eng::Content>()->Load(kRemember);
    CashmachineGame* teach = StartPlaying(h);
    ASSERT_NE(teach, nullptr);
    std::vector<int> pin = LearnPin(h, teach);
    ASSERT_TRUE(Over(teach));

    ASSERT_TRUE(h.ClickUntil(
        [] { return CashmachineGame::Instance && CashmachineGame::Instance->RememberPin && CashmachineGame::Instance->GameRunning; },
        60, kPace));
    CashmachineGame* remember = CashmachineGame::Instance;
    ASSERT_TRUE(remember->Remembering());
    EXPECT_EQ(remember->ButtonOrder, pin);
    for (int k : pin) TapKey(h, remember, k);
    EXPECT_TRUE(Over(remember));
    EXPECT_EQ(CameraColor(), remember->BackgroundColor);
}
