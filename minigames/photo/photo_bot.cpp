// The bot with the camera. He watches the subject go round for a moment to see the middle of its
// circle, turns the phone until the top of that circle sits on the marker, and shoots as the
// subject comes under it (the smiley snaps onto it, or the face box smiles). Then he taps the share
// panel to bring it up and taps send beside every friend on the screen, scrolling the list for the rest. To
// lose he shoots in a hurry, four times, before anything lines up.
#include <cmath>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game_flow/autoplay_hooks.h"
#include "minigames/photo/photo_game.h"
#include "minigames/photo/photo_game_button.h"
#include "minigames/photo/photo_game_container.h"
#include "minigames/photo/photo_game_friend_holder.h"
#include "minigames/photo/photo_game_send_button.h"
#include "minigames/photo/photo_game_viewport.h"

namespace {

constexpr float kTurnToUnits = 0.75f * 60;  // how far the view's aim moves per rad/s each second
constexpr double kTurnTime = 0.4;
constexpr float kAimed = 0.04f;      // close enough to where he wants the view
constexpr float kSettled = 0.002f;   // the view moved less than this since his last look
constexpr double kWatchGap = 0.35;   // between his looks at the circling subject
constexpr float kUnderMarker = 0.17f;
constexpr float kScreenTop = 4.3f, kScreenBottom = -4.75f;
constexpr eng::Vec2 kListGrip{-1.8f, -3.0f};  // on the names, away from the send buttons
constexpr float kScroll = 2.5f;

bool Enabled(const eng::Object* o) {
    auto* c = o ? o->GetComponent<eng::Collider2D>() : nullptr;
    return c && c->enabled();
}

// The circumcentre of three points (the middle of the circle the subject goes round).
bool Circle(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Vec2& centre) {
    float d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::fabs(d) < 1e-6f) return false;
    float a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    centre = {(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
              (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
    return true;
}

class PhotoBot : public AutoplayBotOf<PhotoGame> {
protected:
    void Play(PhotoGame& game, AutoplayMoves& m) override {
        PhotoGame_viewport* view = game.Viewport;
        if (!view || !view->FocusPoint || !view->ShareButton) return;
        // The share panel: up at the top with the friends, or peeking at the bottom once shot.
        float panel = view->ShareButton->Position().y;
        if (panel >= PhotoGame_viewport::kPanelUp - 0.01f) return Send(*view, m);
        if (panel > PhotoGame_viewport::kPanelHidden + 0.01f) return OpenPanel(*view, m);
        if (!Enabled(view->SnapButton ? view->SnapButton->object() : nullptr)) return;  // a shot being judged
        if (m.Losing()) return Hurry(*view, m);
        Aim(game, *view, m);
    }

private:
    PhotoGame_container* Room(PhotoGame_viewport& view) {
        if (!room)
            for (eng::Object* o = view.FocusPoint; o && !room; o = o->Parent()) room = o->GetComponent<PhotoGame_container>();
        return room;
    }

    // Where the marker is: the smiley before it snaps, or the face box.
    static eng::Vec2 Marker(PhotoGame& game, PhotoGame_viewport& view) {
        return game.partII && view.Aim ? view.Aim->Position().xy() : view.EmojiStartPos;
    }

    // Whether the screen shows the subject under the marker.
    static bool LinedUp(PhotoGame& game, PhotoGame_viewport& view) {
        if (game.partII) {
            auto* smile = view.Emoji ? view.Emoji->GetComponent<eng::SpriteRenderer>() : nullptr;
            return smile && smile->Alpha() > 0.5f;
        }
        return view.Emoji && eng::Vec2::Distance(view.Emoji->Position().xy(), view.EmojiStartPos) > 1e-3f;
    }

    void Aim(PhotoGame& game, PhotoGame_viewport& view, AutoplayMoves& m) {
        PhotoGame_container* c = Room(view);
        if (!c) return;
        eng::Vec2 roomAt = c->object()->Position().xy();
        eng::Vec2 onRoom = view.FocusPoint->Position().xy() - roomAt;
        if (seen.size() < 3) {
            if (!seen.empty() && eng::Vec2::Distance(seen.back(), onRoom) < 1e-3f) return;
            seen.push_back(onRoom);
            if (seen.size() < 3) m.Wait(kWatchGap);
            else if (!Circle(seen[0], seen[1], seen[2], centre)) seen.clear();
            return;
        }
        float r = eng::Vec2::Distance(onRoom, centre);
        eng::Vec2 want = Marker(game, view) - centre - eng::Vec2{0, r};
        bool settled = eng::Vec2::Distance(roomAt, lastRoomAt) < kSettled;
        lastRoomAt = roomAt;
        eng::Vec2 off = want - roomAt;
        if (off.Length() > kAimed) {
            if (!settled) return;
            // The front camera sees a turn the other way.
            float sign = game.partII ? -1.0f : 1.0f;
            float k = sign / (kTurnToUnits * float(kTurnTime));
            m.Rotate({-off.y * k, off.x * k, 0}, kTurnTime);
            return;
        }
        // Shoot as it comes in under the marker, not as it leaves.
        float d = eng::Vec2::Distance(view.FocusPoint->Position().xy(), Marker(game, view));
        bool coming = d < lastDistance;
        lastDistance = d;
        if (!LinedUp(game, view) || d > kUnderMarker || !coming) return;
        m.Tap(view.SnapButton->object()->Position().xy() + eng::Vec2{float(m.Random(-0.3, 0.3)), float(m.Random(-0.3, 0.3))}, 0.3);
    }

    // Shoots whatever is in the view, as long as it is not lined up.
    void Hurry(PhotoGame_viewport& view, AutoplayMoves& m) {
        if (LinedUp(*PhotoGame::Instance, view)) return;
        m.Tap(view.SnapButton->object()->Position().xy() + eng::Vec2{float(m.Random(-0.3, 0.3)), float(m.Random(-0.3, 0.3))}, 0.5);
    }

    void OpenPanel(PhotoGame_viewport& view, AutoplayMoves& m) {
        float at = view.ShareButton->Position().y;
        // Still peeking up or sliding the rest of the way: he waits for it to rest.
        if (std::fabs(at - PhotoGame_viewport::kPanelPeek) > 0.01f) return;
        eng::Vec2 handle{view.ShareButton->Position().x + float(m.Random(-1.5, 1.5)), at + float(m.Random(0.2, 0.7))};
        m.Tap(handle, 0.6);
    }

    void Send(PhotoGame_viewport& view, AutoplayMoves& m) {
        PhotoGame_friendHolder* holder = view.FriendHolder;
        if (!holder) return;
        float listAt = holder->object()->Position().y;
        bool resting = std::fabs(listAt - lastListAt) < 1e-4f;
        lastListAt = listAt;
        if (!resting) return;
        bool below = false;
        for (eng::Object* row : holder->SpawnedFriends) {
            eng::Object* send = row ? row->Find("Send") : nullptr;
            auto* button = send ? send->GetComponent<PhotoGame_sendButton>() : nullptr;
            if (!button || (button->myRenderer && button->AltSprite && button->myRenderer->sprite == button->AltSprite))
                continue;  // sent already
            float y = send->Position().y;
            if (y < kScreenBottom) {
                below = true;
                continue;
            }
            if (y > kScreenTop) continue;
            m.Tap(send->Position().xy() + eng::Vec2{float(m.Random(-0.1, 0.1)), float(m.Random(-0.1, 0.1))}, 0.25);
            return;
        }
        if (!below) return;
        eng::Vec2 from = kListGrip + eng::Vec2{float(m.Random(-0.3, 0.3)), float(m.Random(-0.3, 0.3))};
        m.Drag({from, from + eng::Vec2{0, kScroll}}, kScroll / m.Random(6, 9));
        m.Wait(0.3);
    }

    PhotoGame_container* room = nullptr;
    std::vector<eng::Vec2> seen;
    eng::Vec2 centre;
    eng::Vec2 lastRoomAt{1e9f, 1e9f};
    float lastListAt = 1e9f;
    float lastDistance = 1e9f;
};

const autoplay_hooks::BotRegistrar<PhotoGame, PhotoBot> kBot;

}  // namespace
