// A headless engine with the renderer drawing into a small software target (9:16, 32 pixels per
// world unit with the default camera) and helpers to read back pixels in world coordinates.
#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace render_test {

inline constexpr int kW = 180;
inline constexpr int kH = 320;

inline eng::EngineConfig Quiet() {
    eng::EngineConfig c;
    c.echoLog = false;
    return c;
}

// The last drawn frame as bytes (ARGB8888, rows from the top): for frames that must match exactly.
inline std::vector<Uint8> FrameBytes(eng::Renderer& r) {
    std::vector<Uint8> out;
    SDL_Surface* s = r.ReadPixels();
    if (!s) return out;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        out.insert(out.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
    return out;
}

// Channels within tolerance (0..1 scale).
inline ::testing::AssertionResult Near(eng::Color got, eng::Color want, float tol = 0.03f) {
    if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol && std::fabs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ") want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

inline constexpr eng::Color kBlack{0, 0, 0, 1};
inline constexpr eng::Color kWhite{1, 1, 1, 1};
inline constexpr eng::Color kRed{1, 0, 0, 1};
inline constexpr eng::Color kGreen{0, 1, 0, 1};
inline constexpr eng::Color kBlue{0, 0, 1, 1};

// A sprite whose left half is one colour and right half another, w x h pixels at 32 per unit.
inline std::shared_ptr<eng::Sprite> TwoTone(int w, int h, eng::Color left, eng::Color right, float ppu = 32) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto ch = [](float v) { return Uint8(v * 255.0f + 0.5f); };
    SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, ch(left.r), ch(left.g), ch(left.b), ch(left.a)));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, ch(right.r), ch(right.g), ch(right.b), ch(right.a)));
    return eng::Sprite::FromSurface(s, ppu, "twotone");
}

class RenderTest : public ::testing::Test {
protected:
    RenderTest() : engine(Quiet()) {
        renderer = &engine.AddModule<eng::Renderer>();
        EXPECT_TRUE(renderer->UseSoftwareTarget(kW, kH)) << renderer->LastError();
        camObj = engine.CreateObject("Main Camera");
        camObj->tag = "MainCamera";
        cam = camObj->AddComponent<eng::Camera>();
        cam->backgroundColor = kBlack;
    }

    // A sprite renderer on a new root object at a world position.
    eng::SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<eng::Sprite> sp, eng::Vec3 pos,
                                   eng::Color color = kWhite) {
        eng::Object* o = engine.CreateObject(name);
        o->localPosition = pos;
        auto* r = o->AddComponent<eng::SpriteRenderer>();
        r->sprite = std::move(sp);
        r->color = color;
        return r;
    }

    // Draws a fresh frame.
    void Draw() { renderer->RenderFrame(); }

    // The drawn pixel under a world point.
    eng::Color At(eng::Vec2 world) {
        eng::Vec2 s = engine.screen.WorldToScreen(world);
        int x = int(std::floor(s.x)), y = int(std::floor(float(renderer->Height()) - s.y));
        return renderer->PixelAt(x, y);
    }

    eng::Engine engine;
    eng::Renderer* renderer = nullptr;
    eng::Object* camObj = nullptr;
    eng::Camera* cam = nullptr;
};

}  // namespace render_test
