// The windows of the house front: curtains that open and close at random, the targets behind them
// (people or bugs; the kind to shoot sits behind windows picked at random), and the splash of a hit.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace eng {
class Animator;
class Collider2D;
class SpriteRenderer;
}  // namespace eng

class SniperGame_Curtain : public eng::Component {
public:
    bool Stop = false;
    float closedPos = 0, openedPos = 0;

    static constexpr float kOpening = 1.1f;

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}
    void Awake() override;
    eng::Routine Open();
    eng::Routine Close();
};

class SniperGame_WindowTarget;

class SniperGame_WindowHolder : public eng::Component {
public:
    std::shared_ptr<eng::Template> Human;
    // When given, the people at the windows are these in turn (so that not every window holds
    // the same person), in place of Human.
    std::vector<std::shared_ptr<eng::Template>> Humans;
    std::shared_ptr<eng::Template> Bug;
    std::vector<eng::Ref<SniperGame_Curtain>> Curtains;
    std::vector<eng::Ref<SniperGame_WindowTarget>> Targets;
    std::vector<int> TargetIndex;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Human", &T::Human)("Humans", &T::Humans)("Bug", &T::Bug);
    }
    void Reset();
    void GetCurtains();
    void GetTargetIndexes();
    void SpawnTargets();
    void StartOpening();
};

class SniperGame_WindowTarget : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::Sprite>> DeathAnim;
    bool ImABug = false;
    eng::SpriteRenderer* myRenderer = nullptr;
    eng::Collider2D* myCollider = nullptr;

    static constexpr float kFrame = 0.075f;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("DeathAnim", &T::DeathAnim)("ImABug", &T::ImABug);
    }
    void Awake() override;
    void Die();
    eng::Routine PlayDeathAnim();
};

// The splash of a hit; gone when its animation reaches "Done".
class SniperGame_Splatter : public eng::Component {
public:
    eng::Animator* myAnimatior = nullptr;

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}
    void Awake() override;
    void Update() override;
};

// A target of content that only counts and goes.
class SniperGame_Killable : public eng::Component {
public:
    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}
    void Die();
};
