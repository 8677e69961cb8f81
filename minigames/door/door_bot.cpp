// The autoplay bot of the door. He reads the doorway as the intro tells it: the lamp first and
// the key it drops, then the mail slot and the key it throws, and only then the mat, since the mat
// covers whatever lies beside it once pulled aside; last the key under it and the handle. Losing,
// he goes for the mat at once, as anyone would, and then the lamp.
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "game_flow/autoplay_hooks.h"
#include "minigames/door/door_game.h"

namespace {

constexpr float kStill = 1e-4f;    // world units between two looks that count as lying still
constexpr float kAside = 2;        // the mat this far from its place has been pulled aside
constexpr float kScatter = 0.15f;  // well inside every collider of the doorway

class DoorBot : public AutoplayBotOf<DoorGame> {
protected:
    void Play(DoorGame& game, AutoplayMoves& m) override {
        eng::Object* scene = game.object();
        eng::Object* lamp = scene->Find("Lamp");
        eng::Object* mail = scene->Find("Mail");
        eng::Object* mat = scene->Find("Mat");
        eng::Object* handle = scene->Find("Handle");
        if (!mat || !handle) return;
        if (!seen) {
            matAt = mat->Position().x;
            if (game.ThirdKey) mailKeyAt = game.ThirdKey->Position().xy();
        }
        seen = true;
        bool matAside = std::fabs(mat->Position().x - matAt) >= kAside;

        eng::Object* target = nullptr;
        if (m.Losing()) {
            if (!matAside) target = mat;
            else if (game.FirstKey) target = Waiting(game.FirstKey, true) ? nullptr : game.FirstKey.Get();
            else if (lamp && game.SecondKey && lamp->localRotation == 0) target = lamp;
            else if (mail && game.ThirdKey && Unmoved(game.ThirdKey)) target = mail;
        } else if (game.SecondKey) {
            if (lamp && lamp->localRotation == 0) target = lamp;
            else if (!Waiting(game.SecondKey, Still(game.SecondKey, 0))) target = game.SecondKey;
        } else if (game.ThirdKey) {
            if (mail && Unmoved(game.ThirdKey)) target = mail;
            else if (!Waiting(game.ThirdKey, Still(game.ThirdKey, 1))) target = game.ThirdKey;
        } else if (!matAside) {
            target = mat;
        } else if (game.FirstKey) {
            if (!Waiting(game.FirstKey, true)) target = game.FirstKey;
        } else {
            target = handle;
        }
        Remember(game);
        if (!target) return;
        eng::Vec2 at = target->Position().xy();
        m.Tap(at + eng::Vec2{float(m.Random(-kScatter, kScatter)), float(m.Random(-kScatter, kScatter))},
              m.Random(0.25, 0.4));
    }

private:
    // A key he has tapped fades away; one still on its way is not yet to be tapped.
    static bool Waiting(eng::Object* key, bool still) {
        if (!key) return true;
        auto* r = key->GetComponent<eng::SpriteRenderer>();
        return !still || (r && r->Alpha() < 1);
    }

    bool Unmoved(eng::Object* mailKey) const {
        return eng::Vec2::Distance(mailKey->Position().xy(), mailKeyAt) < kStill;
    }

    // Whether the key lies where it lay at his last look.
    bool Still(eng::Object* key, int i) const {
        return lastAt[i].has && eng::Vec2::Distance(key->Position().xy(), lastAt[i].at) < kStill;
    }

    void Remember(DoorGame& game) {
        eng::Object* keys[2] = {game.SecondKey, game.ThirdKey};
        for (int i = 0; i < 2; ++i) {
            lastAt[i].has = keys[i] != nullptr;
            if (keys[i]) lastAt[i].at = keys[i]->Position().xy();
        }
    }

    struct Seen {
        bool has = false;
        eng::Vec2 at;
    };
    bool seen = false;
    float matAt = 0;
    eng::Vec2 mailKeyAt;
    Seen lastAt[2];
};

const autoplay_hooks::BotRegistrar<DoorGame, DoorBot> kBot;

}  // namespace
