// BicycleGame: the ride. A finger kept on the front pedal while the crank carries it round speeds the
// bicycle up; let go and it coasts. A finger that has been on the pedal and drops off it is a miss:
// speed lost, the leg flashes, and the fourth miss fails. The bar is the distance; covering
// DistanceNeeded wins. Reversed mirrors the whole scene (and so the input) for the ride home.
//
// Speed is in degrees of crank turn per 60th of a second, so the ride feels the same at any frame
// rate: the crank turns Speed * 60 degrees per second.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"
#include "engine/core/instanced.h"
#include "engine/render/sprite.h"
#include "game_flow/game_script.h"

namespace eng {
class SpriteRenderer;
}

class BicycleGame : public eng::Instanced<BicycleGame, GameScript> {
public:
    static constexpr float kTurnRate = 60;  // Speed units per degree-per-second
    // The wheel's spokes repeat every this many degrees (wheel.svg: eight spokes); a frame turns
    // the wheels by less than kMostOfASpoke of it.
    static constexpr float kSpokePeriod = 45;
    static constexpr float kMostOfASpoke = 0.4f;

    eng::Ref<eng::Object> Leg;
    eng::Ref<eng::Object> Wheel;
    eng::Ref<eng::Object> OtherWheel;  // turns with Wheel; may be absent
    eng::Ref<eng::Object> Pedal;       // the crank
    std::vector<std::shared_ptr<eng::Sprite>> LegSprites;  // by misses, 0..4
    std::shared_ptr<eng::AudioClip> MissSfx;
    std::shared_ptr<eng::AudioClip> PlingPling;
    float Distance = 0;
    float DistanceNeeded = 50;
    float Speed = 0;
    bool Pedalling = false;
    bool Reversed = false;
    eng::SpriteRenderer* legRenderer = nullptr;
    // The leg's rest position in the scene's own (unmirrored) frame.
    eng::Vec2 legStartPos{-2.3f, -3.16875f};
    int misses = 0;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Leg", &T::Leg)("Wheel", &T::Wheel)("OtherWheel", &T::OtherWheel)("Pedal", &T::Pedal)(
            "LegSprites", &T::LegSprites)("MissSfx", &T::MissSfx)("PlingPling", &T::PlingPling)(
            "DistanceNeeded", &T::DistanceNeeded, eng::Range{1, 100000})("Reversed", &T::Reversed);
    }

    void Awake() override;
    // Standing still, the leg at rest; mirrored when Reversed.
    void Reset() override;
    void Update() override;

    // One frame of the finger on the pedal: faster, and the crank turns.
    void RecievePower();
    // The foot lost the pedal.
    void FootMiss();
    void LoseSpeed();
    void EndGame(bool _win);
    // Degrees the crank and wheels turn this frame at the current speed.
    float TurnThisFrame() const;
    // The leg's rest position in the world.
    eng::Vec2 LegRestWorld() const;

private:
    void ShowLeg();
    void Turn(eng::Object* o, float degrees);
};
