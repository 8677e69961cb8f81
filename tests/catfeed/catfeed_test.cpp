// The cat feed played headless with a real finger on the cat: it is dragged under each sausage as
// the sausage peeks, at the positions the scene's own objects have.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/catfeed/catfeed_game.h"
#include "minigames/catfeed/catfeed_game_cat.h"
#include "minigames/catfeed/catfeed_game_sausage.h"
#include "services/bar_handler.h"

namespace {

constexpr int kScene = 24;  // the cat feed's place in the scene list
constexpr auto kPace = GameHarness::Clicks::WhenCatcherWaits;

CatFeedGame* StartPlaying(GameHarness& h) { return h.StartPlaying<CatFeedGame>(30, kPace); }

eng::Vec2 CatAt(CatFeedGame* game) { return game->Cat->object()->Position().xy(); }

// The sausage that peeks or falls now and has not been judged yet, or null.
CatFeedGame_sausage* Falling(GameHarness& h) {
    for (auto* s : h.engine().FindComponents<CatFeedGame_sausage>())
        if (s->released && s->object()->ActiveInHierarchy() &&
            s->object()->Parent() == CatFeedGame::Instance->object() &&
            s->object()->Position().y > CatFeedGame_sausage::kMouthY)
            return s;
    return nullptr;
}

bool Over(CatFeedGame* game) { return GameHarness::GameOver(game); }

// A finger that holds the cat and steers it under the next sausage each time one peeks; `catch_`
// says for the n-th sausage (0-based) whether the player goes for it.
template <class Want>
int Play(GameHarness& h, CatFeedGame* game, Want catch_) {
    eng::Vec2 finger = CatAt(game);
    h.Down(finger);
    h.Step();
    int seen = 0;
    CatFeedGame_sausage* last = nullptr;
    while (!Over(game) && h.Time() < 200) {
        CatFeedGame_sausage* s = Falling(h);
        if (s && s != last) {
            last = s;
            if (catch_(seen))
                finger.x = s->object()->Position().x;
            else
                finger.x = s->object()->Position().x > 0 ? -2.4f : 2.4f;  // well away from it
            ++seen;
        }
        h.MoveTo(finger);
        h.Step();
    }
    h.Up(finger);
    h.Step();
    return seen;
}

}  // namespace

// A player who goes for every sausage feeds the cat: the bar fills with each catch, the game is
// won and moves on.
TEST(CatFeed, CatchingTheSausagesWins) {
    GameHarness h({.startScene = kScene});
    CatFeedGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    EXPECT_FLOAT_EQ(BarHandler::Instance->BuildValue, 0);
    int lastScore = 0;
    bool shot = false;
    eng::Vec2 finger = CatAt(game);
    h.Down(finger);
    h.Step();
    while (!Over(game) && h.Time() < 200) {
        if (CatFeedGame_sausage* s = Falling(h)) finger.x = s->object()->Position().x;
        h.MoveTo(finger);
        h.Step();
        if (game->Score != lastScore) {
            lastScore = game->Score;
            EXPECT_FLOAT_EQ(BarHandler::Instance->BuildValue, float(game->Score) / float(game->ScoreNeeded));
            if (!shot && game->Score == 3) {
                h.Screenshot("catfeed_play.png");
                shot = true;
            }
        }
    }
    h.Up(finger);
    ASSERT_TRUE(Over(game));
    EXPECT_EQ(game->Score, game->ScoreNeeded);
    EXPECT_GT(int(game->SpawnedSausages.size()), 0) << "won before the supply ran out";
    h.RunFor(0.5);
    h.Screenshot("catfeed_won.png");
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == kScene + 1; }, 30, kPace));
}

// A player who leaves the cat alone runs out of sausages: a loss, and the evening goes on.
TEST(CatFeed, RunningOutOfSausagesFails) {
    GameHarness h({.startScene = kScene});
    CatFeedGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    int seen = Play(h, game, [](int) { return false; });
    ASSERT_TRUE(Over(game));
    EXPECT_EQ(seen, CatFeedGame::kSausages) << "30 sausages in all";
    EXPECT_LT(game->Score, game->ScoreNeeded);
    ASSERT_TRUE(h.RunUntil([&] { return h.Shows("Most of the sausages fell past"); }, 3));
    h.Screenshot("catfeed_lost.png");
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == kScene + 1; }, 30, kPace));
}

// The last sausage still in the air can win: the game waits for it to land before it calls the
// supply used up (it would otherwise fail 0.5-1 s after the last release, while a catch takes 0.9 s).
TEST(CatFeed, TheLastSausageCanStillWin) {
    // Over a few draws of the last pause, most of them shorter than the 0.9 s of a fall.
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        GameHarness h({.startScene = kScene, .seed = seed});
        CatFeedGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        int need = game->ScoreNeeded;
        int seen = Play(h, game, [&](int n) { return n < need - 1 || n == CatFeedGame::kSausages - 1; });
        ASSERT_TRUE(Over(game));
        EXPECT_EQ(seen, CatFeedGame::kSausages);
        EXPECT_EQ(game->Score, need);
        ASSERT_TRUE(h.RunUntil([&] { return h.Shows("The rest can fall"); }, 3)) << "won, not failed";
    }
}

// Before play nothing falls; each sausage peeks at the pitch of its x (0.775 at the left edge of the
// drops, 1.225 at the right); the catch test is strict at the mouth's reach.
TEST(CatFeed, PeekPitchAndTheMouthsReach) {
    EXPECT_FLOAT_EQ(CatFeedGame_sausage::PeekPitch(-2.25f), 0.775f);
    EXPECT_FLOAT_EQ(CatFeedGame_sausage::PeekPitch(2.25f), 1.225f);

    GameHarness h({.startScene = kScene});
    CatFeedGame* game = h.WaitForGame<CatFeedGame>();
    ASSERT_NE(game, nullptr);
    h.RunFor(2);
    EXPECT_EQ(game->SpawnedSausages.size(), size_t(CatFeedGame::kSausages)) << "nothing falls during the intro";
    for (eng::Object* s : game->SpawnedSausages) {
        EXPECT_FALSE(s->ActiveSelf());
        EXPECT_LE(std::fabs(s->Position().x), 2.25f);
    }
    ASSERT_TRUE(h.PlayIntro());

    struct Case {
        float distance;
        bool caught;
    };
    for (Case c : {Case{0.29f, true}, Case{0.3f, false}, Case{-0.29f, true}, Case{-0.3f, false}}) {
        SCOPED_TRACE(c.distance);
        CatFeedGame_sausage* s = nullptr;
        ASSERT_TRUE(h.RunUntil([&] { return (s = Falling(h)) != nullptr && s->object()->Position().y > 4.5f; }, 3));
        float x = s->object()->Position().x;
        EXPECT_FLOAT_EQ(s->myAudio->Pitch, 1 + 0.1f * x) << "the peek tells where it hangs";
        // The cat stands in the middle, the sausage drops at the distance from it.
        eng::Vec3 cat = game->Cat->object()->Position();
        game->Cat->object()->SetPosition(eng::Vec3(0, cat.y, cat.z));
        eng::Vec3 p = s->object()->Position();
        s->object()->SetPosition(eng::Vec3(c.distance, p.y, p.z));
        int before = game->Score;
        ASSERT_TRUE(h.RunUntil(
            [&] { return s->object()->Parent() != game->object() || s->object()->Position().y <= -2.01f; }, 2));
        EXPECT_EQ(game->Score, before + (c.caught ? 1 : 0));
    }
}

// After the winning catch nothing more drops: no sausage is released behind the win lines, the
// ones still hanging or falling go back up out of sight, and a finger that keeps the cat under
// them feeds it nothing more.
TEST(CatFeed, NothingFallsOrScoresOnceTheCatIsFed) {
    for (uint64_t seed : {1u, 4u}) {
        SCOPED_TRACE(seed);
        GameHarness h({.startScene = kScene, .seed = seed});
        CatFeedGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        eng::Vec2 finger = CatAt(game);
        h.Down(finger);
        h.Step();
        while (!Over(game) && h.Time() < 200) {
            if (CatFeedGame_sausage* s = Falling(h)) finger.x = s->object()->Position().x;
            h.MoveTo(finger);
            h.Step();
        }
        ASSERT_TRUE(Over(game));
        ASSERT_EQ(game->Score, game->ScoreNeeded);
        const size_t waiting = game->SpawnedSausages.size();
        ASSERT_GT(waiting, 0u);
        // The finger goes on chasing whatever is in the air, for as long as the win lines take.
        for (int frame = 1; frame <= 4 * 60; ++frame) {
            h.MoveTo(finger);
            h.Step();
            for (auto* s : h.engine().FindComponents<CatFeedGame_sausage>()) {
                if (!s->released || !s->object()->ActiveInHierarchy() || s->object()->Parent() != game->object() ||
                    s->judged)
                    continue;
                finger.x = s->object()->Position().x;
                EXPECT_TRUE(s->withdrawing) << "frame " << frame << ": a sausage still on its way down";
            }
            ASSERT_EQ(game->SpawnedSausages.size(), waiting) << "frame " << frame << ": a sausage dropped after the win";
            ASSERT_EQ(game->Score, game->ScoreNeeded) << "frame " << frame;
        }
        h.Up(finger);
        for (auto* s : h.engine().FindComponents<CatFeedGame_sausage>())
            if (s->released && s->object()->ActiveInHierarchy() && s->object()->Parent() == game->object() && !s->judged)
                ADD_FAILURE() << "a sausage still hangs at y " << s->object()->Position().y;
    }
}
