// Cutscene_Catshop: in front of the cat shop. In the interactive form the player knocks on the
// window three times (a mark rises from each touch point); then the clerk, or the bug clerk, rises
// behind the counter and sinks again, and the scene ends. In the passive form the clerk is already
// there and the scene ends after the narration.
#pragma once
#include <memory>
#include <vector>

#include "game_flow/game_script.h"

namespace eng {
class AudioClip;
class Collider2D;
class Sprite;
class SpriteRenderer;
}  // namespace eng

class Cutscene_Catshop : public GameScript {
public:
    eng::Ref<eng::Object> Clerk;
    eng::Ref<eng::Object> Clerk_Silhouette;
    std::vector<eng::Ref<eng::Object>> Knocks;  // one mark per knock, at least three
    std::vector<std::shared_ptr<eng::Sprite>> Sprites;
    std::shared_ptr<eng::AudioClip> Knock;
    bool Interact = false;
    bool Animated = false;
    bool BugClerk = false;
    eng::Collider2D* myCollider = nullptr;
    eng::SpriteRenderer* clerkRenderer = nullptr;
    int knocks = 0;

    static constexpr int kKnocksNeeded = 3;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Clerk", &T::Clerk)("Clerk_Silhouette", &T::Clerk_Silhouette)("Knocks", &T::Knocks)("Sprites", &T::Sprites)(
            "Knock", &T::Knock)("Interact", &T::Interact)("Animated", &T::Animated)("BugClerk", &T::BugClerk);
    }

    void Reset() override;
    void StartGame() override;
    // A press on the window: a knock.
    void OnPointerDown() override;

    // Cycles Sprites on the clerk at 10 frames a second.
    eng::Routine Animate();
    // The knock sound and a mark rising from the touch point.
    void ShowKnock();
    // The clerk rises for 2 s and sinks for 1.5 s, then the scene ends.
    void ClerkIn();
    void EndGame();

    // Where the clerk ends up: lower and a little to the left for the bug clerk.
    eng::Vec2 ClerkRestPosition() const;
};
