// Pixel tests of world sprites: placement, rotation, draw order, alpha, flash, scrolling
// textures, masks and culling.
#include "render_fixture.h"

#include "engine/render/sprite_mask.h"

using namespace eng;
using namespace render_test;

namespace {

class SpriteRenderTest : public RenderTest {};

TEST_F(SpriteRenderTest, SpriteIsDrawnWhereItsObjectIs) {
    AddSprite("Box", Sprite::SolidColor(32, 32, kWhite, 32), {1, 2, 0});  // 1 x 1 unit
    Draw();
    EXPECT_TRUE(Near(At({1, 2}), kWhite));
    EXPECT_TRUE(Near(At({1.4f, 2.4f}), kWhite));
    EXPECT_TRUE(Near(At({1.6f, 2}), kBlack));
    EXPECT_TRUE(Near(At({1, 1.4f}), kBlack));
    EXPECT_TRUE(Near(At({0, 0}), kBlack));
}

TEST_F(SpriteRenderTest, ParentScaleAndRotationCarryOver) {
    Object* parent = engine.CreateObject("Parent");
    parent->localPosition = {-1, 0, 0};
    parent->localRotation = 90;
    auto* bar = AddSprite("Bar", Sprite::SolidColor(64, 16, kGreen, 32), {0, 0, 0});  // 2 x 0.5 units
    bar->object()->SetParent(parent, false);
    Draw();
    // Rotated a quarter turn the bar stands upright around (-1, 0).
    EXPECT_TRUE(Near(At({-1, 0.8f}), kGreen));
    EXPECT_TRUE(Near(At({-1, -0.8f}), kGreen));
    EXPECT_TRUE(Near(At({-1.8f, 0}), kBlack));
    EXPECT_TRUE(Near(At({-0.2f, 0}), kBlack));

    parent->localScale = {1, 2};  // unrotated now: the bar lies flat, twice as high
    parent->localRotation = 0;
    Draw();
    EXPECT_TRUE(Near(At({-1.8f, 0}), kGreen));
    EXPECT_TRUE(Near(At({-1, 0.4f}), kGreen));  // half height 0.25 x 2
    EXPECT_TRUE(Near(At({-1, 0.6f}), kBlack));
}

TEST_F(SpriteRenderTest, FlipMirrorsThePicture) {
    auto* r = AddSprite("Tone", TwoTone(64, 32, kRed, kBlue), {0, 0, 0});
    Draw();
    EXPECT_TRUE(Near(At({-0.5f, 0}), kRed));
    EXPECT_TRUE(Near(At({0.5f, 0}), kBlue));
    r->flipX = true;
    Draw();
    EXPECT_TRUE(Near(At({-0.5f, 0}), kBlue));
    EXPECT_TRUE(Near(At({0.5f, 0}), kRed));
}

// Two overlapping sprites: which one ends on top.
struct OrderCase {
    const char* what;
    SortingLayer layerA, layerB;
    int orderA, orderB;
    float zA, zB;
    bool aOnTop;
};

TEST_F(SpriteRenderTest, DrawOrderIsLayerThenOrderThenDepthThenCreation) {
    const OrderCase cases[] = {
        {"later creation on top when all else ties", SortingLayer::Default, SortingLayer::Default, 0, 0, 0, 0, false},
        {"higher order on top", SortingLayer::Default, SortingLayer::Default, 3, 1, 0, 0, true},
        {"layer beats order", SortingLayer::Foreground, SortingLayer::Default, -5, 10, 0, 0, true},
        {"Background under Default", SortingLayer::Background, SortingLayer::Default, 9, 0, 0, 0, false},
        {"smaller z is nearer, on top", SortingLayer::Default, SortingLayer::Default, 0, 0, -1, 1, true},
        {"order beats z", SortingLayer::Default, SortingLayer::Default, 0, 1, -5, 5, false},
        {"Top over UI", SortingLayer::Top, SortingLayer::UI, 0, 0, 0, 0, true},
    };
    for (const OrderCase& c : cases) {
        auto* a = AddSprite("A", Sprite::SolidColor(32, 32, kWhite, 32), {0, 0, c.zA}, kRed);
        auto* b = AddSprite("B", Sprite::SolidColor(32, 32, kWhite, 32), {0, 0, c.zB}, kGreen);
        a->sortingLayer = c.layerA;
        b->sortingLayer = c.layerB;
        a->sortingOrder = c.orderA;
        b->sortingOrder = c.orderB;
        Draw();
        EXPECT_TRUE(Near(At({0, 0}), c.aOnTop ? kRed : kGreen)) << c.what;
        a->object()->Destroy();
        b->object()->Destroy();
        engine.Step(1.0f / 60);
    }
}

// The renderer keeps last frame's order and sorts again only when it no longer holds: every kind
// of change between two frames must still reorder, including a parent's z or activity.
TEST_F(SpriteRenderTest, DrawOrderFollowsChangesBetweenFrames) {
    eng::Object* holder = engine.CreateObject("Holder");
    auto* a = AddSprite("A", Sprite::SolidColor(32, 32, kWhite, 32), {0, 0, 0}, kRed);
    auto* b = AddSprite("B", Sprite::SolidColor(32, 32, kWhite, 32), {0, 0, 0}, kGreen);
    b->object()->SetParent(holder);
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kGreen)) << "later creation on top";
    a->sortingOrder = 1;
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kRed)) << "order raised";
    holder->localPosition.z = -1;
    b->object()->localPosition.z = -1;
    a->sortingOrder = 0;
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kGreen)) << "parent and child moved nearer";
    holder->SetActive(false);
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kRed)) << "parent made inactive";
    holder->SetActive(true);
    a->sortingLayer = SortingLayer::Foreground;
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kRed)) << "layer raised";
    auto* c = AddSprite("C", Sprite::SolidColor(32, 32, kWhite, 32), {0, 0, 0}, kBlue);
    c->sortingLayer = SortingLayer::Top;
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kBlue)) << "a new sprite on the top layer";
    c->object()->Destroy();
    engine.Step(1.0f / 60);
    a->SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kGreen)) << "one gone, one disabled";
}

TEST_F(SpriteRenderTest, SortingLayerByNameRejectsUnknownNames) {
    auto* r = AddSprite("A", Sprite::SolidColor(4, 4, kWhite), {0, 0, 0});
    EXPECT_TRUE(r->SetSortingLayerName("Top"));
    EXPECT_EQ(r->sortingLayer, SortingLayer::Top);
    EXPECT_FALSE(r->SetSortingLayerName("Nope"));
    EXPECT_EQ(r->SortingLayerName(), "Top");
}

TEST_F(SpriteRenderTest, AlphaBlendsOverTheBackground) {
    cam->backgroundColor = kBlue;
    auto* r = AddSprite("Half", Sprite::SolidColor(32, 32, kWhite, 32), {0, 0, 0}, {1, 0, 0, 0.5f});
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), {0.5f, 0, 0.5f, 1}, 0.04f));
    r->SetAlpha(0);
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kBlue));
}

TEST_F(SpriteRenderTest, FlashAmountPaintsTheSpriteInTheFlashColour) {
    // The picture is transparent around a green square; a flash must keep that shape.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0);
    SDL_Rect inner{16, 16, 32, 32};
    SDL_FillRect(s, &inner, 0xFF00FF00u);
    auto* r = AddSprite("Hit", Sprite::FromSurface(s, 32), {0, 0, 0});
    r->SetColor("_FlashColor", kRed);
    r->SetFloat("_FlashAmount", 1);
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kRed));
    EXPECT_TRUE(Near(At({0.75f, 0.75f}), kBlack)) << "transparent pixels stay transparent";
    r->SetFloat("_FlashAmount", 0.5f);
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), {0.5f, 0.5f, 0, 1}, 0.05f));
    r->SetFloat("_FlashAmount", 0);
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kGreen));
    EXPECT_FLOAT_EQ(r->GetFloat("_FlashAmount"), 0);
    EXPECT_EQ(r->GetColor("_FlashColor"), kRed);
}

TEST_F(SpriteRenderTest, MaterialsAreCopiedPerRenderer) {
    auto shared = std::make_shared<Material>();
    shared->SetColor("_FlashColor", kBlue);
    auto* a = AddSprite("A", Sprite::SolidColor(4, 4, kWhite), {0, 0, 0});
    auto* b = AddSprite("B", Sprite::SolidColor(4, 4, kWhite), {0, 0, 0});
    a->sharedMaterial = shared;
    b->sharedMaterial = shared;
    a->SetColor("_FlashColor", kRed);
    EXPECT_EQ(b->GetColor("_FlashColor"), kBlue);
    EXPECT_EQ(shared->GetColor("_FlashColor"), kBlue);
}

// Texture offset and scale on a red | blue picture 2 units wide, sampled at x = -0.5 and 0.5.
struct OffsetCase {
    Vec2 offset, scale;
    Color left, right;
};

TEST_F(SpriteRenderTest, TextureOffsetAndScaleWrapAround) {
    auto* r = AddSprite("Scroll", TwoTone(64, 32, kRed, kBlue), {0, 0, 0});
    const OffsetCase cases[] = {
        {{0, 0}, {1, 1}, kRed, kBlue},
        {{0.5f, 0}, {1, 1}, kBlue, kRed},     // moved half a texture: halves swap
        {{-0.5f, 0}, {1, 1}, kBlue, kRed},
        {{1.0f, 0}, {1, 1}, kRed, kBlue},     // a whole texture: unchanged
        {{3.5f, 0.7f}, {1, 1}, kBlue, kRed},  // y offset does not change a vertical split
        {{0, 0}, {0.5f, 1}, kRed, kRed},      // only the left half, stretched
        {{0.5f, 0}, {0.5f, 1}, kBlue, kBlue},
        {{0.25f, 0}, {1, 1}, kRed, kBlue},    // x = -0.5 samples 0.5... see below
    };
    for (const OffsetCase& c : cases) {
        r->material().mainTextureOffset = c.offset;
        r->material().mainTextureScale = c.scale;
        Draw();
        if (c.offset.x == 0.25f) {
            // u = 0.25 -> t = 0.5 (the seam); sample just either side of it instead.
            EXPECT_TRUE(Near(At({-0.6f, 0}), kRed));
            EXPECT_TRUE(Near(At({-0.4f, 0}), kBlue));
            EXPECT_TRUE(Near(At({0.6f, 0}), kRed)) << "wrapped back to the red half";
            continue;
        }
        EXPECT_TRUE(Near(At({-0.5f, 0}), c.left)) << c.offset.x << "," << c.offset.y << " scale " << c.scale.x;
        EXPECT_TRUE(Near(At({0.5f, 0}), c.right)) << c.offset.x << "," << c.offset.y << " scale " << c.scale.x;
    }
    // A jittering offset never breaks drawing (SDL refuses uv outside [0, 1]).
    for (int i = 0; i < 50; ++i) {
        r->material().mainTextureOffset = {engine.random.Range(-1.0f, 1.0f), engine.random.Range(-1.0f, 1.0f)};
        Draw();
        Color c = At({0, 0});
        EXPECT_TRUE(Near(c, kRed) || Near(c, kBlue) || c.r + c.b > 0.9f);
    }
}

class MaskTest : public SpriteRenderTest {
protected:
    void SetUp() override {
        // A 2 x 2 green sprite at the origin and a 1 x 1 mask over its upper right quarter.
        sprite = AddSprite("Masked", Sprite::SolidColor(64, 64, kGreen, 32), {0, 0, 0});
        Object* m = engine.CreateObject("Mask");
        m->localPosition = {0.5f, 0.5f, 0};
        mask = m->AddComponent<SpriteMask>();
        mask->sprite = Sprite::SolidColor(32, 32, kWhite, 32);
    }
    SpriteRenderer* sprite = nullptr;
    SpriteMask* mask = nullptr;
};

TEST_F(MaskTest, InsideShowsOnlyTheMaskedPart) {
    sprite->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    Draw();
    EXPECT_TRUE(Near(At({0.5f, 0.5f}), kGreen));
    EXPECT_TRUE(Near(At({-0.5f, 0.5f}), kBlack));
    EXPECT_TRUE(Near(At({-0.5f, -0.5f}), kBlack));
    EXPECT_TRUE(Near(At({0.5f, -0.5f}), kBlack));
    mask->SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(At({0.5f, 0.5f}), kBlack)) << "no mask: nothing is inside";
}

TEST_F(MaskTest, OutsideShowsEverythingButTheMaskedPart) {
    sprite->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    Draw();
    EXPECT_TRUE(Near(At({0.5f, 0.5f}), kBlack));
    EXPECT_TRUE(Near(At({-0.5f, 0.5f}), kGreen));
    EXPECT_TRUE(Near(At({-0.5f, -0.5f}), kGreen));
    EXPECT_TRUE(Near(At({0.5f, -0.5f}), kGreen));
    // A mask in the middle of the sprite leaves a frame of four pieces.
    mask->object()->localPosition = {0, 0, 0};
    mask->object()->localScale = {0.5f, 0.5f};
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kBlack));
    for (Vec2 p : {Vec2{-0.6f, 0}, Vec2{0.6f, 0}, Vec2{0, 0.6f}, Vec2{0, -0.6f}, Vec2{0.8f, 0.8f}})
        EXPECT_TRUE(Near(At(p), kGreen)) << p.x << "," << p.y;
}

TEST_F(MaskTest, RotatedMaskClipsAlongItsEdges) {
    sprite->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    mask->object()->localPosition = {0, 0, 0};
    mask->object()->localRotation = 45;  // a diamond reaching 0.707 along the axes
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kGreen));
    EXPECT_TRUE(Near(At({0.6f, 0}), kGreen));
    EXPECT_TRUE(Near(At({0.45f, 0.45f}), kBlack));
    sprite->maskInteraction = SpriteMaskInteraction::None;
    Draw();
    EXPECT_TRUE(Near(At({0.45f, 0.45f}), kGreen)) << "no interaction: masks are ignored";
}

TEST_F(SpriteRenderTest, QuarterTurnedStripsWithEdgesOnTheMaskEdgesAreKeptWhole) {
    // Three strips side by side under a parent turned a quarter, masked by a rectangle exactly as
    // wide as all three: the outer strips' edges lie on the mask's edges up to the float noise of
    // the turn, which once made the clipper emit a repeated corner and half a strip went missing.
    // Masked, the picture must be the unmasked one (give or take a pixel row along the edges).
    auto strip = Sprite::SolidColor(38, 170, kGreen, 100);
    auto maskSprite = Sprite::SolidColor(113, 170, kWhite, 100);
    cam->orthographicSize = 5.0f / 3.0f;  // 96 pixels per unit, where the lost half showed
    struct Case {
        float angle;
        Vec2 at;
    };
    const Case cases[] = {{90, {0.3f, -1.1f}}, {-90, {0.3f, -1.1f}}, {270, {0.75f, 1.1f}}, {90, {0, 0}}, {180, {0.75f, 1.1f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " at " << c.at.x << "," << c.at.y);
        camObj->localPosition = {c.at.x, c.at.y, -10};
        Object* parent = engine.CreateObject("Sausage");
        parent->localPosition = {c.at.x, c.at.y, 0};
        parent->localRotation = c.angle;
        engine.CreateObject("Mask", parent)->AddComponent<SpriteMask>()->sprite = maskSprite;
        std::vector<SpriteRenderer*> strips;
        for (int i = 0; i < 3; ++i) {
            Object* o = engine.CreateObject("Strip", parent);
            o->localPosition = {-0.375f + 0.375f * i, 0, 0};
            strips.push_back(o->AddComponent<SpriteRenderer>());
            strips.back()->sprite = strip;
        }
        Draw();
        std::vector<Color> plain;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) plain.push_back(renderer->PixelAt(x, y));
        for (SpriteRenderer* r : strips) r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
        Draw();
        int differ = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) differ += !Near(renderer->PixelAt(x, y), plain[y * kW + x], 0.1f);
        EXPECT_LE(differ, 170) << "pixels that differ from the unmasked picture";
        // Outside the mask nothing shows.
        for (SpriteRenderer* r : strips) r->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
        Draw();
        differ = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) differ += !Near(renderer->PixelAt(x, y), kBlack, 0.1f);
        EXPECT_LE(differ, 170) << "pixels drawn outside the mask";
        parent->Destroy();
        engine.Step(0.01f);
    }
}

TEST_F(SpriteRenderTest, SpriteManyScreensBigStillShowsTheRightPartOfItsTexture) {
    // Zoomed far past the screen the quad is cut down to the texels in view before drawing; the
    // texture must still line up: the colour boundary at the sprite's centre stays where it
    // belongs, straight or turned, and the view's far corners are still covered.
    auto* r = AddSprite("Zoomed", TwoTone(64, 64, kRed, kBlue), {0, 0, 0});
    for (float angle : {0.0f, 10.0f, 90.0f}) {
        SCOPED_TRACE(angle);
        r->object()->localScale = {60, 60};  // 120 units across, the view is 5.6 by 10
        r->object()->localRotation = angle;
        Draw();
        Vec2 across = Vec2{std::cos(angle * 3.14159265f / 180), std::sin(angle * 3.14159265f / 180)};
        for (float t : {1.6f, 2.4f}) {  // past the blur of the one texel the boundary spans
            EXPECT_TRUE(Near(At(-across * t), kRed)) << t;
            EXPECT_TRUE(Near(At(across * t), kBlue)) << t;
        }
        EXPECT_TRUE(Near(At({-2.7f, 4.9f}), angle == 90.0f ? kBlue : kRed)) << "the far corner is covered";
        EXPECT_TRUE(Near(At({2.7f, -4.9f}), angle == 90.0f ? kRed : kBlue)) << "the far corner is covered";
    }
}

TEST_F(SpriteRenderTest, CullingMaskSkipsLayers) {
    auto* r = AddSprite("OnLayer3", Sprite::SolidColor(32, 32, kWhite, 32), {0, 0, 0});
    r->object()->layer = 3;
    cam->cullingMask = ~(1 << 3);
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kBlack));
    cam->cullingMask = 1 << 3;
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kWhite));
}

TEST_F(SpriteRenderTest, InactiveAndDisabledRenderersAreNotDrawn) {
    auto* r = AddSprite("Box", Sprite::SolidColor(32, 32, kWhite, 32), {0, 0, 0});
    r->SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kBlack));
    r->SetEnabled(true);
    r->object()->SetActive(false);
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kBlack));
    r->object()->SetActive(true);
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kWhite));
    r->object()->Destroy();
    engine.Step(1.0f / 60);
    Draw();  // the destroyed renderer is gone from the renderer's lists
    EXPECT_TRUE(Near(At({0, 0}), kBlack));
}

}  // namespace
