// ParticleSystem: sprites emitted from the object, moving on their own, in world space.
//
// Emission: RateOverTime particles per second while playing, plus Bursts at set times of each
// cycle of Duration seconds (repeating when Looping). Each particle starts with a lifetime, speed,
// size and colour drawn from their ranges with the engine's seeded random (runs are repeatable),
// falls with GravityModifier x 9.81 units/s^2, and is tinted and sized over its life by the
// start and end factors. Shape: Point (any direction), Circle (from a random point of the disc,
// outwards) or Cone (along the object's up, within Angle degrees either side).
#pragma once
#include <memory>
#include <vector>

#include "engine/render/renderable.h"
#include "engine/render/sprite.h"

namespace eng {

// A number drawn uniformly from [Min, Max] (both included).
struct FloatRange {
    float Min = 0, Max = 0;
    template <class T>
    static void DeclareFields(Fields<T>& f) {
        f("Min", &T::Min)("Max", &T::Max);
    }
};

struct ParticleBurst {
    float Time = 0;   // seconds into the cycle
    int Count = 10;
    template <class T>
    static void DeclareFields(Fields<T>& f) {
        f("Time", &T::Time, Range{0, 3600})("Count", &T::Count, Range{0, 1000});
    }
};

enum class ParticleShape { Point, Circle, Cone };

class ParticleSystem : public Renderable {
public:
    std::shared_ptr<eng::Sprite> sprite;  // null: a small soft dot
    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    int maxParticles = 500;
    FloatRange startLifetime{1, 1};
    FloatRange startSpeed{2, 2};
    FloatRange startSize{0.2f, 0.2f};
    FloatRange startRotation{0, 0};
    Color startColor{1, 1, 1, 1};
    Color startColorB{1, 1, 1, 1};  // a second colour: each particle picks between the two
    bool randomBetweenColors = false;
    float gravityModifier = 0;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0;
    float angle = 25;
    Color colorOverLifetimeStart{1, 1, 1, 1};
    Color colorOverLifetimeEnd{1, 1, 1, 1};
    float sizeOverLifetimeStart = 1;
    float sizeOverLifetimeEnd = 1;

    template <class T>
    static void DeclareFields(Fields<T>& f) {
        Renderable::DeclareFields(f);
        f("Sprite", &T::sprite)("Duration", &T::duration, Range{0.01, 3600})("Looping", &T::looping)("PlayOnAwake", &T::playOnAwake)(
            "MaxParticles", &T::maxParticles, Range{0, 10000})("StartLifetime", &T::startLifetime, Range{0, 600})("StartSpeed", &T::startSpeed)(
            "StartSize", &T::startSize, Range{0, 100})("StartRotation", &T::startRotation)("StartColor", &T::startColor)(
            "StartColorB", &T::startColorB)("RandomBetweenColors", &T::randomBetweenColors)(
            "GravityModifier", &T::gravityModifier)("RateOverTime", &T::rateOverTime, Range{0, 1000})("Bursts", &T::bursts)(
            "Shape", &T::shape)("Radius", &T::radius)("Angle", &T::angle)(
            "ColorOverLifetimeStart", &T::colorOverLifetimeStart)("ColorOverLifetimeEnd", &T::colorOverLifetimeEnd)(
            "SizeOverLifetimeStart", &T::sizeOverLifetimeStart, Range{0, 100})("SizeOverLifetimeEnd", &T::sizeOverLifetimeEnd, Range{0, 100});
    }

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        Color color;
    };

    // Starts (or restarts after Stop) emitting from the beginning of a cycle.
    void Play();
    // Stops emitting; live particles finish their lives unless clear is set.
    void Stop(bool clear = false);
    // Emits n particles at once, playing or not.
    void Emit(int n);
    void Clear() { particles_.clear(); }
    bool IsPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Advances the simulation by dt seconds (Update does this with the frame time).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    void Draw(DrawList& list) override;

private:
    void EmitOne();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    size_t nextBurst_ = 0;
    std::shared_ptr<eng::Sprite> dot_;
};

}  // namespace eng

ENG_ENUM_NAMES(eng::ParticleShape, "Point", "Circle", "Cone")
