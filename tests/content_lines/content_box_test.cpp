// The text box never covers what its lines are about: each scene of the table is read through its
// intro, and at every whole line the box's rectangle on the screen stays clear of the thing named.
#include <gtest/gtest.h>

#include <optional>

#include "days/days_test_util.h"
#include "engine/render/camera.h"
#include "engine/render/rect_transform.h"
#include "engine/render/sprite_renderer.h"
#include "game_flow/game_script.h"
#include "game_flow/scene_handler_new.h"
#include "services/text_handler.h"

namespace {

using eng::Rect;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::string Show(const Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + " .. " + std::to_string(r.xMax()) + ", " +
           std::to_string(r.yMax()) + "]";
}

// The box as it stands on the screen, in world units.
std::optional<Rect> BoxInWorld() {
    eng::RectTransform* rect = TextHandler::Instance ? TextHandler::Instance->BoxRect.Get() : nullptr;
    if (!rect || !eng::Camera::Main()) return std::nullopt;
    Rect s = rect->ScreenRect();
    eng::Vec2 a = eng::Camera::Main()->ScreenToWorldPoint({s.x, s.y});
    eng::Vec2 b = eng::Camera::Main()->ScreenToWorldPoint({s.xMax(), s.yMax()});
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

struct Named {
    const char* scene;
    const char* object;   // a sprite in the scene, by its path below the scene's root; or
    Rect place;           // where a part of the backdrop sits, in world units
    const char* what;
};

}  // namespace

TEST(ContentLines, TheBoxLeavesWhatItsLinesNameInSight) {
    const Named table[] = {
        {"pill_easy.json", "Head/Face", {}, "his face, where the pills go"},
        {"pill_medium.json", "Head/Face", {}, "his face, where the pills go"},
        {"pill_hard.json", "Head/Face", {}, "his face, where the pills go"},
        {"story_catshop.json", nullptr, {-2.2f, 3.3f, 4.4f, 1.2f}, "the CATS sign over the window"},
        {"story_catshop_bug.json", nullptr, {-2.2f, 3.3f, 4.4f, 1.2f}, "the CATS sign over the window"},
        {"printer_glasses.json", nullptr, {-0.8f, 2.6f, 1.6f, 1.1f}, "the glasses in the shop window on the screen"},
    };
    auto order = days_test::FullOrder();
    for (const Named& n : table) {
        SCOPED_TRACE(std::string(n.scene) + ": " + n.what);
        int number = -1;
        for (auto& e : order)
            if (e.file == n.scene) number = e.number;
        ASSERT_GE(number, 0) << "not played";
        GameHarness h({.startScene = number});
        ASSERT_TRUE(h.Loaded());
        ASSERT_TRUE(h.RunUntil([&] { return h.SceneComponent<GameScript>() != nullptr; }, 2));
        GameScript* game = h.SceneComponent<GameScript>();
        eng::SpriteRenderer* sprite = nullptr;
        if (n.object) {
            eng::Object* o = h.CurrentScene()->Find(n.object);
            ASSERT_NE(o, nullptr) << n.object;
            sprite = o->GetComponent<eng::SpriteRenderer>();
            ASSERT_NE(sprite, nullptr) << n.object << " draws nothing";
        }
        int lines = 0;
        std::string last;
        double stable = h.Time();
        while (!game->GameRunning && h.Time() < 60) {
            std::string shown = h.ShownText();
            if (shown != last) {
                last = shown;
                stable = h.Time();
            }
            if (!shown.empty() && h.Time() - stable > 0.4 && h.CatcherWaits()) {
                ++lines;
                auto box = BoxInWorld();
                ASSERT_TRUE(box.has_value());
                Rect thing = sprite ? sprite->WorldBounds() : n.place;
                EXPECT_FALSE(Overlap(*box, thing)) << "\"" << shown << "\": box " << Show(*box) << " over " << Show(thing);
                h.Tap({0, 0});
                h.Step(2);
                continue;
            }
            h.Step();
        }
        EXPECT_TRUE(game->GameRunning) << "the intro never ended";
        EXPECT_GE(lines, 1);
    }
}

// A scene that moves the box takes the move with it: the next scene's box is where the root has it.
TEST(ContentLines, AMovedBoxGoesBackWithItsScene) {
    auto order = days_test::FullOrder();
    int pill = -1;
    for (auto& e : order)
        if (e.file == "pill_easy.json") pill = e.number;
    ASSERT_GE(pill, 0);
    GameHarness h({.startScene = pill});
    ASSERT_TRUE(h.Loaded());
    ASSERT_TRUE(h.RunUntil([] { return TextHandler::Instance && !TextHandler::Instance->ShownText().empty(); }, 5));
    float moved = TextHandler::Instance->BoxTop();
    EXPECT_GT(moved, 300) << "the pill scene keeps its face clear";
    h.PressKey(eng::Key::Space);
    ASSERT_TRUE(h.ClickUntil([&] { return SceneHandler_new::Instance->CurrentSceneNumber == pill + 1; }, 30));
    h.Step(2);
    EXPECT_LT(TextHandler::Instance->BoxTop(), moved);
    EXPECT_FLOAT_EQ(TextHandler::Instance->BoxTop(), 150) << "root.json's place for the box";
}
