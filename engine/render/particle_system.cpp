/*
 * Spawns particles at the object's position, moves them in world space and turns each visible one
 * into a sprite draw. Play resets the cycle clock, the carried fraction of a particle and the
 * burst index; Simulate, run by Update with the frame time, then ages and removes particles and
 * spends the step on bursts and the steady rate. Each spawn, also from a direct Emit, goes through
 * EmitOne, which applies the cap and draws the random values.
 */
#include "engine/render/particle_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/quad_geometry.h"
#include "engine/render/sprite_draw.h"

namespace eng {

namespace {

constexpr float kGravity = 9.81f;  // world units per second squared, like the physics default
constexpr int kDotPixels = 32;

// A fixed range takes no random number, so giving Min and Max different values also shifts the
// draws that follow.
float Pick(Random& rnd, const FloatRange& r) { return r.Min == r.Max ? r.Min : rnd.Range(r.Min, r.Max); }

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A white disc fading at its rim, the particle when no sprite is given.
std::shared_ptr<Sprite> SoftDot() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kDotPixels, kDotPixels, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    float c = (kDotPixels - 1) * 0.5f;
    for (int y = 0; y < kDotPixels; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kDotPixels; ++x) {
            float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / c;
            // Solid out to 0.6 of the radius, then a linear fade: at d = 0.8, (1 - 0.8) * 2.5 =
            // 0.5, an alpha of 127.
            int a = d >= 1 ? 0 : int(255 * std::min(1.0f, (1 - d) * 2.5f));
            row[x] = Uint32(a) << 24 | 0xFFFFFFu;
        }
    }
    return Sprite::FromSurface(s, float(kDotPixels), "particle");
}

}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(engine().DeltaTime()); }

void ParticleSystem::Play() {
    // Simulate walks the bursts with a single index, so they must be in time order; a burst added
    // later isn't sorted in until the next Play.
    std::stable_sort(bursts.begin(), bursts.end(), [](const ParticleBurst& a, const ParticleBurst& b) { return a.Time < b.Time; });
    playing_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int n) {
    for (int i = 0; i < n; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap a particle is dropped, not postponed: its burst or share of the rate still counts
    // as spent.
    if (int(particles_.size()) >= std::max(0, maxParticles)) return;
    Random& rnd = engine().random;
    Vec2 origin = object()->Position().xy();
    float up = object()->Rotation() + 90.0f;
    Particle p;
    float dirDeg = 0;
    Vec2 offset;
    switch (shape) {
        case ParticleShape::Point:
            dirDeg = rnd.Range(0.0f, 360.0f);
            break;
        case ParticleShape::Circle: {
            dirDeg = rnd.Range(0.0f, 360.0f);
            // The square root spreads points evenly over the disc: a random value of 0.25 gives
            // half the radius, which encloses a quarter of the area.
            float r = radius * std::sqrt(rnd.Value());
            offset = Vec2{std::cos(dirDeg * kDeg2Rad), std::sin(dirDeg * kDeg2Rad)} * r;
            break;
        }
        case ParticleShape::Cone: {
            dirDeg = up + rnd.Range(-angle, angle);
            if (radius > 0) {
                float across = rnd.Range(-radius, radius);
                offset = Vec2{std::cos((up - 90) * kDeg2Rad), std::sin((up - 90) * kDeg2Rad)} * across;
            }
            break;
        }
    }
    float speed = Pick(rnd, startSpeed);
    p.position = origin + offset;
    p.velocity = Vec2{std::cos(dirDeg * kDeg2Rad), std::sin(dirDeg * kDeg2Rad)} * speed;
    // Draw divides by the lifetime, so it must stay above zero.
    p.lifetime = std::max(1e-3f, Pick(rnd, startLifetime));
    p.size = Pick(rnd, startSize);
    p.rotation = Pick(rnd, startRotation);
    p.color = randomBetweenColors ? Color::Lerp(startColor, startColorB, rnd.Value()) : startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) return;
    // Age and move the living ones first; the newly emitted start where the emitter is now.
    float fall = gravityModifier * kGravity * dt;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;

    float remaining = dt;
    while (playing_) {
        // The floor keeps a zero duration from looping forever without using up time.
        float cycle = std::max(duration, 1e-3f);
        float left = cycle - cycleTime_;
        float step = std::min(remaining, left);
        // Land exactly on the cycle's end: a + (c - a) may round just short of c.
        cycleTime_ = remaining >= left ? cycle : cycleTime_ + step;
        remaining -= step;
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].Time <= cycleTime_) Emit(bursts[nextBurst_++].Count);
        // The fraction carries over between calls: at 10 per second and steps of 0.25 s, 2.5
        // becomes 2 particles and 0.5 stays, so the next step emits 3.
        emitCarry_ += rateOverTime * step;
        int n = int(std::floor(emitCarry_));
        emitCarry_ -= float(n);
        Emit(n);
        if (cycleTime_ < cycle) break;
        if (!looping) {
            playing_ = false;
            break;
        }
        cycleTime_ = 0;
        nextBurst_ = 0;
        // A step ending exactly on the cycle's end leaves bursts at time 0 to the next call.
        if (remaining <= 0) break;
    }
}

void ParticleSystem::Draw(DrawList& list) {
    if (particles_.empty()) return;
    const Sprite* sp = sprite.get();
    if (!sp) {
        if (!dot_) dot_ = SoftDot();
        sp = dot_.get();
    }
    if (!sp) return;
    float aspect = sp->Size().x > 0 ? sp->Size().y / sp->Size().x : 1.0f;
    for (const Particle& p : particles_) {
        float t = Clamp01(p.age / p.lifetime);
        float size = p.size * Lerp(sizeOverLifetimeStart, sizeOverLifetimeEnd, t);
        if (size <= 0) continue;
        SpriteDraw d;
        d.sprite = sp;
        d.world = p.rotation == 0 ? Affine{1, 0, 0, 1, p.position.x, p.position.y}
                                  : Affine::TRS(p.position, p.rotation, {1, 1});
        // size is the width: a 64 x 32 sprite at size 0.2 is drawn 0.2 by 0.1, centred on the
        // particle.
        d.local = {-size * 0.5f, -size * aspect * 0.5f, size, size * aspect};
        d.color = Mul(p.color, Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t));
        DrawSprite(list, d);
    }
}

ENG_REGISTER_COMPONENT(ParticleSystem)

}  // namespace eng
