// CockroachScript: a roach that scurries from point to point on its own.
//
// Each leg turns the roach to face its target (the sprite looks along +y at rotation 0) and runs
// there in a straight line at Speed seconds per world unit, after a short random start delay. A
// wandering roach chains legs for ever until MoveOutAndDie sends it to endPos; a limited walk makes
// nine legs inside a smaller box and then leaves. A press squashes it. In a scene with a controller
// the roach parks at its exit and reports to the controller's RoachListener; on the title it is
// removed there.
#pragma once
#include <functional>
#include <memory>

#include "engine/content/fields.h"

namespace eng {
class Animator;
class AudioClip;
class CircleCollider2D;
class SpriteRenderer;
}  // namespace eng
class GameScript;
class CockroachScript;

// Hears about the roaches of its scene: squashed (_killed) or through to their exit. The scene's
// controller implements it when the roaches matter to its play (the ventilation game).
class RoachListener {
public:
    virtual void CheckRoach(CockroachScript* _roach, bool _killed) = 0;

protected:
    ~RoachListener() = default;
};

class CockroachScript : public eng::Component {
public:
    std::shared_ptr<eng::AudioClip> Splat;
    eng::Vec2 newPos;
    eng::Vec2 endPos;
    float Speed = 0;  // seconds per world unit
    bool MoveOutAndDie = false;
    eng::SpriteRenderer* myRenderer = nullptr;
    eng::Animator* myAnimator = nullptr;
    eng::CircleCollider2D* myCollider = nullptr;
    eng::Ref<GameScript> currentGame;
    int steps = 0;

    // Legs of a limited walk before it heads for the exit.
    static constexpr int kLimitedLegs = 9;
    // How much faster a roach runs when it leaves a scene without a controller.
    static constexpr float kExitSpeedUp = 1.2f;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Splat", &T::Splat)("Speed", &T::Speed);
    }

    void Awake() override;
    // Takes the current scene's controller, if any; restarts the limited walk's count.
    void Start() override;
    // A press squashes the roach.
    void OnPointerDown() override;

    void SetColliderActive(bool _activate);
    void SetEndPos(eng::Vec2 _endPos);
    // Wanders without end, until MoveOutAndDie is set.
    void MoveRandom();
    // Wanders nine legs in the smaller box, then leaves through endPos.
    void MoveRandomLimited();
    // Runs to endPos; then parks and reports (scene with a controller) or is removed.
    void MoveAndDestroy();
    // Stops the roach where it is and shows it squashed; tells the scene's listener.
    void Kill();
    // Whether the roach has been squashed.
    bool Dead() const { return dead; }

private:
    // Turns towards p, then runs there and calls followUp.
    void Leg(eng::Vec2 p, std::function<void()> followUp);
    void CheckMe();
    void Report(bool _killed);
    void FindParts();

    bool dead = false;
};
