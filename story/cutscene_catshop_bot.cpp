// The bot at the cat shop's window: three knocks on the glass, a little apart, then he waits for
// the clerk. In the passive form the clerk is there already and he does nothing.
#include "engine/physics/collider2d.h"
#include "game_flow/autoplay_hooks.h"
#include "story/cutscene_catshop.h"

namespace {

constexpr float kInside = 0.6f;  // of the window's width and height: the glass, away from its frame

class CatshopKnocker : public AutoplayBotOf<Cutscene_Catshop> {
protected:
    void Play(Cutscene_Catshop& scene, AutoplayMoves& m) override {
        if (!scene.Interact || knocked >= Cutscene_Catshop::kKnocksNeeded) return;
        auto* window = scene.GetComponent<eng::BoxCollider2D>();
        if (!window) return;
        eng::Vec2 middle = scene.object()->Position().xy() + window->Offset;
        eng::Vec2 half = window->Size * (0.5f * kInside);
        ++knocked;
        m.Tap(middle + eng::Vec2{float(m.Random(-half.x, half.x)), float(m.Random(-half.y, half.y))}, m.Random(0.3, 0.6));
    }

private:
    int knocked = 0;
};

const autoplay_hooks::BotRegistrar<Cutscene_Catshop, CatshopKnocker> kBot;

}  // namespace
