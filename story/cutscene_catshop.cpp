/*
 * Runs the cat shop scene in one of two forms, chosen by Interact. In the passive form Reset
 * places the clerk and StartGame ends the scene at once. In the interactive form StartGame does
 * nothing, and presses drive it: each one goes through ShowKnock, the last needed knock calls
 * ClerkIn, and the end of the clerk's movement calls EndGame.
 */
#include "story/cutscene_catshop.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game_flow/intro_outro.h"
#include "services/audio_handler.h"

namespace {
constexpr float kRiseTime = 2.0f;
constexpr float kSinkTime = 1.5f;
constexpr float kMarkRise = 1.0f;
constexpr float kMarkTime = 0.5f;
constexpr eng::Vec2 kClerkRest{0, -1.5f};
constexpr eng::Vec2 kBugClerkRest{-0.4f, -2.3f};

void PlaceAt(eng::Object* o, eng::Vec2 p) {
    if (o) o->SetPosition(p);
}

// Keeps the object's own z. A missing object gives an empty tween, which ClerkIn detects with
// Valid().
eng::tw::Tween MoveTo(eng::Object* o, eng::Vec2 p, float time, float delay) {
    if (!o) return {};
    return eng::tw::Move(o, eng::Vec3(p, o->Position().z), time).SetEase(eng::tw::Ease::InOutSine).SetDelay(delay);
}
}  // namespace

eng::Vec2 Cutscene_Catshop::ClerkRestPosition() const { return BugClerk ? kBugClerkRest : kClerkRest; }

void Cutscene_Catshop::Reset() {
    clerkRenderer = Clerk ? Clerk->GetComponent<eng::SpriteRenderer>() : nullptr;
    if (Interact) {
        myCollider = GetComponent<eng::Collider2D>();
        knocks = 0;
    } else {
        PlaceAt(Clerk, kClerkRest);
        PlaceAt(Clerk_Silhouette, kClerkRest);
    }
    for (eng::Object* mark : Knocks)
        if (eng::SpriteRenderer* r = eng::SpriteOf(mark)) r->SetAlpha(0);
    if (Animated) StartRoutine(Animate());
}

void Cutscene_Catshop::StartGame() {
    if (!Interact) EndGame();
}

eng::Routine Cutscene_Catshop::Animate() {
    while (true) {
        // Sprites must not be changed while this runs, because the loop holds its place in the
        // vector across each wait.
        for (const auto& frame : Sprites) {
            if (clerkRenderer) clerkRenderer->sprite = frame;
            co_await eng::WaitSeconds(0.1);
        }
        // With no Sprites this is the only wait; without it the outer loop would spin for ever
        // within one frame.
        co_await eng::NextFrame();
    }
}

void Cutscene_Catshop::OnPointerDown() {
    if (!GameRunning || !Interact || knocks >= kKnocksNeeded) return;
    ShowKnock();
}

void Cutscene_Catshop::ShowKnock() {
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(Knock, engine().random.Range(0.9f, 1.1f), 0);
    eng::Vec2 p = PointerWorld();
    // knocks is still the count before this press, so the first uses mark 0 and the third mark 2.
    // A missing mark costs only the picture; the knock still counts.
    if (knocks < int(Knocks.size()) && Knocks[size_t(knocks)]) {
        eng::Object* mark = Knocks[size_t(knocks)];
        mark->SetPosition(p);
        if (eng::SpriteRenderer* r = eng::SpriteOf(mark)) {
            r->SetAlpha(1);
            eng::tw::Alpha(r, 0, kMarkTime);
        }
        eng::tw::MoveY(mark, p.y + kMarkRise, kMarkTime).SetEase(eng::tw::Ease::InOutSine);
    }
    knocks += 1;
    if (knocks == kKnocksNeeded) {
        if (myCollider) myCollider->SetEnabled(false);
        ClerkIn();
    }
}

void Cutscene_Catshop::ClerkIn() {
    eng::Vec2 rest = ClerkRestPosition();
    MoveTo(Clerk, {rest.x, 0}, kRiseTime, 0);
    // The delay equals the rise time, so the clerk rises from 0 to 2 s and sinks from 2 to 3.5 s.
    MoveTo(Clerk, rest, kSinkTime, kRiseTime);
    MoveTo(Clerk_Silhouette, {rest.x, 0}, kRiseTime, 0);
    eng::tw::Tween last = MoveTo(Clerk_Silhouette, rest, kSinkTime, kRiseTime);
    // Without a silhouette there is no tween to wait for, so a timer of the same 3.5 s ends the
    // scene.
    if (last.Valid()) last.OnComplete([this] { EndGame(); });
    else Invoke([this] { EndGame(); }, kRiseTime + kSinkTime);
}

void Cutscene_Catshop::EndGame() {
    EndPlay(true);
}

ENG_REGISTER_COMPONENT(Cutscene_Catshop)
