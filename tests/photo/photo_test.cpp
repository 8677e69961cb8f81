// The photo played headless: the gyroscope turns the view until the subject sits under the marker,
// a tap on the shutter shoots; a tap on the share panel slides it up, the friends' list is scrolled
// by drags and each friend's send button tapped. The cat photo and the selfie.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/photo/photo_game.h"
#include "minigames/photo/photo_game_button.h"
#include "minigames/photo/photo_game_container.h"
#include "minigames/photo/photo_game_friend_holder.h"
#include "minigames/photo/photo_game_send_button.h"
#include "minigames/photo/photo_game_hand_and_cat.h"
#include "minigames/photo/photo_game_viewport.h"
#include "services/scroll_y_script.h"

namespace {

constexpr auto kPace = GameHarness::Clicks::Every20thFrame;
const char* const kScenes[] = {"scenes/photo_cat.json", "scenes/photo_selfie.json"};

PhotoGame* StartPlaying(GameHarness& h) { return h.StartPlaying<PhotoGame>(60, kPace); }

bool Over(PhotoGame* game) { return GameHarness::GameOver(game); }

PhotoGame_container* View(GameHarness& h) { return h.FindComponent<PhotoGame_container>(); }
PhotoGame_handAndCat* Subject(GameHarness& h) { return h.FindComponent<PhotoGame_handAndCat>(); }

// One frame of turning the device so that the view's target moves by `by` world units.
void Turn(GameHarness& h, PhotoGame* game, eng::Vec2 by) {
    float sign = game->partII ? -1.0f : 1.0f;  // the front camera sees the turn the other way
    h.input().SetGyroRotationRate({-by.y / 0.75f * sign, by.x / 0.75f * sign, 0});
    h.Step();
    h.input().SetGyroRotationRate({0, 0, 0});
}

// Where the marker is that the subject has to be brought under.
eng::Vec2 Marker(PhotoGame* game) {
    PhotoGame_viewport* v = game->Viewport;
    return game->partII ? v->Aim->Position().xy() : v->EmojiStartPos;
}

// Turns the view so that the top of the subject's circle lies on the marker, and lets it settle.
void AimAtTheCircle(GameHarness& h, PhotoGame* game) {
    PhotoGame_container* view = View(h);
    PhotoGame_handAndCat* subject = Subject(h);
    eng::Vec2 focus = game->Viewport->FocusPoint->localPosition.xy();
    eng::Vec2 want = Marker(game) - eng::Vec2{0, game->MovementRadius} - subject->centre - focus;
    Turn(h, game, want - eng::Vec2{view->xPos, view->yPos});
    h.RunFor(4);
    EXPECT_NEAR(view->object()->Position().x, want.x, 0.05f);
}

// Waits for the subject to pass under the marker and shoots.
void ShootWhenRight(GameHarness& h, PhotoGame* game) {
    ASSERT_TRUE(h.RunUntil([&] { return game->Viewport->correctAim; }, 10)) << "the subject comes by";
    h.Tap(game->Viewport->SnapButton->object()->Position().xy());
    h.Step(2);
    EXPECT_TRUE(game->Freeze);
}

void ShootNow(GameHarness& h, PhotoGame* game) {
    ASSERT_FALSE(game->Viewport->correctAim);
    h.Tap(game->Viewport->SnapButton->object()->Position().xy());
    h.Step(2);
}

eng::Object* Panel(PhotoGame* game) { return game->Viewport->ShareButton; }

// The share panel's sheet, as the player sees it.
eng::Rect Sheet(PhotoGame* game) {
    return Panel(game)->Find("Sheet")->GetComponent<eng::SpriteRenderer>()->WorldBounds();
}
// The world y of the screen's bottom and top edges.
float ScreenBottom(GameHarness& h) { return h.engine().screen.ScreenToWorld({0, 0}).y; }
float ScreenTop(GameHarness& h) { return h.engine().screen.ScreenToWorld({0, float(h.engine().screen.height)}).y; }

// Where a finger takes the peeking panel: the middle of the strip that shows above the bottom edge.
eng::Vec2 Handle(GameHarness& h, PhotoGame* game) { return {0, (Sheet(game).yMax() + ScreenBottom(h)) / 2}; }

// A finger on the panel's handle, moved up by `rise` over `frames` frames, then lifted.
void DragPanel(GameHarness& h, PhotoGame* game, float rise, int frames) {
    eng::Vec2 handle = Handle(h, game);
    h.Drag(handle, handle + eng::Vec2{0, rise}, frames);
    h.Step();
}

// A tap on the panel's handle.
void TapPanel(GameHarness& h, PhotoGame* game) {
    h.Tap(Handle(h, game));
    h.Step();
}

// Clicks the shot's message away until the share panel has come up into sight and stopped there.
bool UntilThePanelPeeks(GameHarness& h, PhotoGame* game) {
    float last = Sheet(game).yMax();
    return h.ClickUntil(
        [&] {
            float top = Sheet(game).yMax();
            bool resting = top == last && top > ScreenBottom(h);
            last = top;
            return !h.CatcherWaits() && resting;
        },
        15, kPace);
}

// From the start of play to the share panel peeking up: aim, a good shot, its message clicked away.
// Until the shot the panel is out of sight; then it shows a strip of 0.9 above the bottom edge, the
// strip a finger takes it by.
void ToThePeekingPanel(GameHarness& h, PhotoGame* game) {
    EXPECT_LE(Sheet(game).yMax(), ScreenBottom(h)) << "no panel before the shot";
    AimAtTheCircle(h, game);
    ShootWhenRight(h, game);
    ASSERT_TRUE(UntilThePanelPeeks(h, game)) << "the message, then the share panel peeks up";
    h.RunFor(0.3);
    EXPECT_NEAR(Sheet(game).yMax() - ScreenBottom(h), 0.9f, 0.01f) << "the strip that shows";
    auto* press = Panel(game)->GetComponent<eng::Collider2D>();
    ASSERT_NE(press, nullptr);
    for (float y : {ScreenBottom(h) + 0.05f, Sheet(game).yMax() - 0.05f})
        EXPECT_TRUE(press->OverlapPoint({0, y})) << "the whole strip takes a press, at " << y;
}

// Slid up, the sheet covers the screen from just under its top edge down past the bottom one.
void ExpectPanelUp(GameHarness& h, PhotoGame* game) {
    EXPECT_LE(Sheet(game).yMax(), ScreenTop(h)) << "its top edge in sight";
    EXPECT_GE(Sheet(game).yMax(), ScreenTop(h) - 0.25f) << "and close under the screen's top";
    EXPECT_LE(Sheet(game).y, ScreenBottom(h)) << "down past the bottom edge";
}

// A drag on the list, away from the send buttons.
void ScrollList(GameHarness& h, float rise) {
    eng::Vec2 from{-1.8f, -3};
    h.Drag(from, from + eng::Vec2{0, rise}, 8);
    h.Step();
    h.RunFor(1);
}

// Taps every send button that is on the screen and not yet used; returns how many.
int SendToTheVisible(GameHarness& h, PhotoGame* game) {
    int sent = 0;
    for (auto& row : game->Viewport->FriendHolder->SpawnedFriends) {
        eng::Object* send = row->Find("Send");
        auto* collider = send->GetComponent<eng::Collider2D>();
        float y = send->Position().y;
        if (!collider->enabled() || y < -4.6f || y > 4.4f) continue;
        h.Tap(send->Position().xy());
        h.Step(2);
        EXPECT_FALSE(collider->enabled()) << "sent once";
        ++sent;
    }
    return sent;
}

std::string Name(PhotoGame* game, const char* what) {
    return std::string(game->partII ? "photo_selfie_" : "photo_cat_") + what + ".png";
}

}  // namespace

// Each variant: aim with the gyroscope, shoot when the subject sits under the marker, read the
// message, tap the share panel, scroll the friends and send to each: the last send wins, and the
// list holds still under the win lines.
TEST(Photo, EachVariantIsWonByAimingShootingAndSendingToAll) {
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        GameHarness h({.scene = scene});
        PhotoGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        h.Screenshot(Name(game, "start"));
        AimAtTheCircle(h, game);
        ShootWhenRight(h, game);
        h.Screenshot(Name(game, "shot"));
        ToThePeekingPanel(h, game);
        TapPanel(h, game);
        h.RunFor(0.5);
        ASSERT_TRUE(game->Viewport->panelUp);
        ExpectPanelUp(h, game);
        h.Screenshot(Name(game, "friends"));

        int sent = SendToTheVisible(h, game);
        EXPECT_LT(sent, game->FriendAmount) << "the last friends are below the screen";
        auto* holder = game->Viewport->FriendHolder.Get();
        for (int i = 0; i < 12 && !Over(game); ++i) {
            float before = holder->object()->Position().y;
            ScrollList(h, 5);
            EXPECT_GE(holder->object()->Position().y, before);
            sent += SendToTheVisible(h, game);
            h.Step();
        }
        EXPECT_EQ(sent, game->FriendAmount);
        EXPECT_EQ(game->SendAmount, game->FriendAmount);
        ASSERT_TRUE(Over(game));
        float listAt = holder->object()->Position().y;
        ASSERT_GT(listAt, 4.5f) << "scrolled to reach the last friends";
        for (float rise : {-2.0f, 2.0f}) {
            ScrollList(h, rise);
            EXPECT_FLOAT_EQ(holder->object()->Position().y, listAt) << "the list holds still under the win lines";
        }
        h.Screenshot(Name(game, "won"));
        ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30, kPace));
    }
}

// Bad shots: three comments in order, each clicked away to shoot again; the fourth bad shot fails.
// While a comment shows, the view, the subject and the paw stand still.
TEST(Photo, TheFourthBadShotFails) {
    const char* const comments[] = {"Not good enough..", "Nope.. Try again!", "You are a"};
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        GameHarness h({.scene = scene});
        PhotoGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        for (int shot = 1; shot <= 3; ++shot) {
            SCOPED_TRACE(shot);
            ShootNow(h, game);
            ASSERT_TRUE(h.RunUntil([&] { return h.Shows(comments[shot - 1]); }, 3));
            EXPECT_EQ(game->Viewport->Attempts, shot);
            eng::Vec3 subject = Subject(h)->object()->localPosition;
            eng::Object* paw = h.CurrentScene()->Find("Container/HandAndCat/Paw");
            float pawAngle = paw ? paw->localRotation : 0;
            h.RunFor(0.5);
            EXPECT_EQ(Subject(h)->object()->localPosition.x, subject.x) << "frozen";
            if (paw) {
                EXPECT_EQ(paw->localRotation, pawAngle) << "the paw waits";
            }
            if (shot == 3) h.Screenshot(Name(game, "comment"));
            ASSERT_TRUE(h.ClickUntil([&] { return !game->Freeze; }, 10, kPace)) << "a click and he may shoot again";
            h.RunFor(0.3);
            EXPECT_NE(Subject(h)->object()->localPosition.x, subject.x) << "moving again";
            EXPECT_TRUE(game->GameRunning);
        }
        ShootNow(h, game);
        ASSERT_TRUE(h.RunUntil([&] { return Over(game); }, 2));
        EXPECT_EQ(game->Viewport->Attempts, 4);
        h.Screenshot(Name(game, "lost"));
        ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 30, kPace));
    }
}

// The peeking share panel opens on a press, whatever the finger does after it: a tap, a short
// pull, a long pull. Once up, the list scrolls.
TEST(Photo, TheSharePanelOpensOnAPress) {
    struct Case {
        const char* what;
        float rise;  // 0: a tap
        int frames;
    };
    const Case cases[] = {{"a tap", 0, 0}, {"a short pull", 0.6f, 6}, {"a long pull", 3, 12}};
    for (const char* scene : kScenes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(scene) + ", " + c.what);
            GameHarness h({.scene = scene});
            PhotoGame* game = StartPlaying(h);
            ASSERT_NE(game, nullptr);
            ToThePeekingPanel(h, game);
            if (c.rise == 0) TapPanel(h, game);
            else DragPanel(h, game, c.rise, c.frames);
            h.RunFor(0.5);
            ASSERT_TRUE(game->Viewport->panelUp);
            ExpectPanelUp(h, game);
            auto* holder = game->Viewport->FriendHolder.Get();
            float before = holder->object()->Position().y;
            ScrollList(h, 1);
            EXPECT_GT(holder->object()->Position().y, before + 0.9f) << "the list follows the finger";
            EXPECT_TRUE(game->GameRunning);
        }
    }
}

// A bad shot's comment is tapped short while it types, like every other line; the next tap lets
// him shoot again.
TEST(Photo, ABadShotCommentIsTappedShort) {
    const std::string comment = "Not good enough..\nTry again!";
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        GameHarness h({.scene = scene});
        PhotoGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        ShootNow(h, game);
        ASSERT_TRUE(h.RunUntil([&] { return h.ShownText().size() >= 3; }, 3)) << "the comment types";
        ASSERT_LT(h.ShownText().size(), comment.size());
        h.Tap({0, 0});
        h.Step(3);
        EXPECT_EQ(h.ShownText(), comment) << "the whole comment at once";
        EXPECT_TRUE(game->Freeze) << "the tap that completes it does not also resume play";
        h.RunFor(0.2);
        h.Tap({0, 0});
        ASSERT_TRUE(h.RunUntil([&] { return !game->Freeze; }, 2)) << "the next tap and he may shoot again";
        EXPECT_TRUE(game->GameRunning);
    }
}

namespace {

// A background no art of the scene has, put behind the picture while these measure.
constexpr eng::Color kNothing{1, 0, 1, 1};

// The points of the phone's screen the picture fills: where, without the picture, nothing is drawn.
// Every 10 pixels.
std::vector<eng::Vec2> PhoneScreen(GameHarness& h, eng::Object* picture) {
    auto* renderer = h.engine().Module<eng::Renderer>();
    const int height = h.engine().screen.height;
    picture->SetActive(false);
    renderer->RenderFrame();
    std::vector<eng::Vec2> out;
    for (int px = 0; px < h.engine().screen.width; px += 10)
        for (int py = 0; py < height; py += 10)
            if (renderer->PixelAt(px, height - 1 - py) == kNothing) out.push_back(h.engine().screen.ScreenToWorld({float(px), float(py)}));
    picture->SetActive(true);
    return out;
}

// How many of these points show nothing but the background in a frame drawn now.
int Bare(GameHarness& h, const std::vector<eng::Vec2>& points) {
    auto* renderer = h.engine().Module<eng::Renderer>();
    renderer->RenderFrame();
    int bare = 0;
    for (eng::Vec2 w : points) {
        eng::Vec2 p = h.engine().screen.WorldToScreen(w);
        bare += renderer->PixelAt(int(p.x), h.engine().screen.height - 1 - int(p.y)) == kNothing;
    }
    return bare;
}

// Turned as far as it goes, the picture still fills the phone's screen, and the turn went out to
// the picture's edge: a quarter unit further that way and the edge would show.
void ExpectThePictureFillsThePhone(GameHarness& h, eng::Vec2 way) {
    eng::Object* view = View(h)->object();
    eng::Object* picture = view->Child(0);  // the room or the hallway, behind all else
    eng::Camera* camera = h.FindComponent<eng::Camera>();
    const eng::Color background = camera->backgroundColor;
    camera->backgroundColor = kNothing;
    std::vector<eng::Vec2> screen = PhoneScreen(h, picture);
    ASSERT_GT(screen.size(), 100u) << "the phone's screen";
    EXPECT_EQ(Bare(h, screen), 0) << "the picture's edge shows in the phone";
    eng::Vec3 at = view->Position();
    view->SetPosition(at + eng::Vec3(way.x * 0.25f, way.y * 0.25f, 0));
    EXPECT_GT(Bare(h, screen), 0) << "the turn stopped short of the picture's edge";
    view->SetPosition(at);
    camera->backgroundColor = background;
}

}  // namespace

// The marker: the cat photo's smiley jumps onto the cat's face within 0.2 and back home beyond it;
// the selfie's smiley shows (and the face box hides) within 0.2. The aim sound plays once each time
// the aim becomes right. A turn as far as it goes, to each corner, keeps the picture filling the
// phone and goes out to its edge.
TEST(Photo, MarkersAndTheEdgesOfTheView) {
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        GameHarness h({.scene = scene});
        PhotoGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        PhotoGame_viewport* v = game->Viewport;
        AimAtTheCircle(h, game);
        int becameRight = 0;
        bool was = v->correctAim;
        for (int f = 0; f < 60 * 16; ++f) {
            h.Step();
            eng::Vec2 focus = v->FocusPoint->Position().xy();
            float d = eng::Vec2::Distance(Marker(game), focus);
            if (d < 0.19f) {
                ASSERT_TRUE(v->correctAim);
                if (!game->partII) ASSERT_LT(eng::Vec2::Distance(v->Emoji->Position().xy(), focus), 1e-4f);
                else ASSERT_TRUE(v->EmojiVisible);
            } else if (d > 0.21f) {
                ASSERT_FALSE(v->correctAim);
                if (!game->partII) ASSERT_LT(eng::Vec2::Distance(v->Emoji->Position().xy(), v->EmojiStartPos), 1e-4f);
                else ASSERT_FALSE(v->EmojiVisible);
            }
            if (v->correctAim && !was) ++becameRight;
            was = v->correctAim;
            EXPECT_EQ(v->isPlaying, v->correctAim) << "the sound is armed again only when the aim is lost";
        }
        EXPECT_GE(becameRight, 2) << "the subject comes by more than once";

        for (eng::Vec2 way : {eng::Vec2{1, 1}, eng::Vec2{-1, -1}, eng::Vec2{1, -1}, eng::Vec2{-1, 1}}) {
            SCOPED_TRACE(testing::Message() << "turned " << way.x << ", " << way.y);
            for (int f = 0; f < 240; ++f) Turn(h, game, way);
            h.RunFor(4);
            ExpectThePictureFillsThePhone(h, way);
        }
    }
}

// A press on a send button that turns into a scroll sends nothing; the list has its rows 1.375 apart
// and a scroll reach of rows x 1.375 - 5.
TEST(Photo, ASendButtonSendsOnATapNotOnADrag) {
    GameHarness h({.scene = kScenes[0]});
    PhotoGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    auto* holder = game->Viewport->FriendHolder.Get();
    ASSERT_EQ(int(holder->SpawnedFriends.size()), game->FriendAmount);
    for (size_t i = 1; i < holder->SpawnedFriends.size(); ++i)
        EXPECT_NEAR(holder->SpawnedFriends[i - 1]->Position().y - holder->SpawnedFriends[i]->Position().y, 1.375f, 1e-4);
    EXPECT_NEAR(holder->GetComponent<ScrollYScript>()->ClampedPos, float(game->FriendAmount) * 1.375f - 5, 1e-4);

    AimAtTheCircle(h, game);
    ShootWhenRight(h, game);
    ASSERT_TRUE(UntilThePanelPeeks(h, game));
    DragPanel(h, game, 3, 12);
    h.RunFor(0.5);
    ASSERT_TRUE(game->Viewport->panelUp);
    eng::Object* send = holder->SpawnedFriends[0]->Find("Send");
    eng::Vec2 at = send->Position().xy();
    h.Drag(at, at + eng::Vec2{0, 0.6f}, 6);
    h.Step(2);
    EXPECT_EQ(game->SendAmount, 0) << "a scroll that began on the button";
    h.RunFor(1);
    h.Tap(send->Position().xy());
    h.Step(2);
    EXPECT_EQ(game->SendAmount, 1);
    h.Tap(send->Position().xy());
    h.Step(2);
    EXPECT_EQ(game->SendAmount, 1) << "once per friend";
}
