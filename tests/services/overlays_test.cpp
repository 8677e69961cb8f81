// Fades, the TV noise, flashbacks and the sprite flash.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "services/audio_handler.h"
#include "services/black_screen.h"
#include "services/colors.h"
#include "services/flashback.h"
#include "services/noise_screen.h"
#include "services/sprite_flash_script.h"
#include "services_fixture.h"

namespace {
constexpr double kFrame = GameHarness::kFrame;
}

TEST(Overlays, BlackIsOpaqueAtStartAndActiveOnlyOnceAFadeHasFinished) {
    GameHarness h(Quiet());
    h.Step();
    BlackScreen* black = BlackScreen::Instance;
    EXPECT_TRUE(black->Active);
    EXPECT_FLOAT_EQ(black->image->Alpha(), 1);
    auto fade = black->StartRoutine(black->FadeOut(0.5f));
    h.RunFor(0.25);
    EXPECT_NEAR(black->image->Alpha(), 0.5f, 0.05f);
    // Together with the first quarter second this ends two frames before the fade does. The alpha
    // is almost 0 by then, yet Active must still hold.
    h.RunFor(0.25 - 2 * kFrame);
    EXPECT_TRUE(black->Active);
    ASSERT_TRUE(h.RunUntil([&] { return !black->Active; }, 4 * kFrame));
    EXPECT_FLOAT_EQ(black->image->Alpha(), 0);
    // A second fade started half way takes over from where the alpha stands.
    black->StartRoutine(black->FadeIn(1));
    h.RunFor(0.5);
    // The fade in is half done here, so the new fade starts from an alpha of about 0.5 and not
    // from 1.
    black->StartRoutine(black->FadeOut(0.5f));
    float from = black->image->Alpha();
    h.RunFor(0.25);
    EXPECT_LT(black->image->Alpha(), from);
    // The replaced fade in had half a second left. If it were still running, it would have brought
    // the alpha up to 1 by the end of this wait.
    h.RunFor(1);
    EXPECT_FLOAT_EQ(black->image->Alpha(), 0);
}

TEST(Overlays, NoiseJittersEveryFramePlaysItsSoundOnceAndStops) {
    GameHarness h(Quiet());
    h.Step();
    BlackScreen::Instance->image->SetAlpha(0);
    NoiseScreen* noise = NoiseScreen::Instance;
    eng::AudioSource* sfx = AudioHandler::Instance->SfxPlayer;
    EXPECT_FALSE(noise->Active);
    EXPECT_FALSE(noise->myRenderer->enabled());
    noise->Activate();
    // The sound starts within Activate itself, before any step.
    EXPECT_EQ(sfx->OneShotsPlaying(), 1u);
    EXPECT_GE(sfx->Pitch, 0.9f);
    EXPECT_LE(sfx->Pitch, 1.1f);
    eng::Vec2 last = noise->myRenderer->material().mainTextureOffset;
    for (int i = 0; i < 5; ++i) {
        h.Step();
        eng::Vec2 now = noise->myRenderer->material().mainTextureOffset;
        // Each offset is compared with the one of the frame before, so a jitter that paused for a
        // single frame would fail.
        EXPECT_FALSE(now == last) << "frame " << i;
        EXPECT_LE(std::abs(now.x), 1.0f);
        EXPECT_LE(std::abs(now.y), 1.0f);
        last = now;
    }
    ASSERT_FALSE(h.Screenshot("tv_noise.png").empty());
    eng::Color grey = h.PixelAt(100, 100);
    EXPECT_NEAR(grey.r, grey.b, 0.05f) << "the noise covers the screen in greys";
    noise->DeActivate();
    EXPECT_FALSE(noise->Active);
    // The sound is cut off together with the picture, although it was started as a one-shot.
    EXPECT_EQ(sfx->OneShotsPlaying(), 0u);
    EXPECT_FALSE(noise->myRenderer->enabled());
}

TEST(Overlays, FlashbackIgnoresRequestsWhileOneIsPendingOrVisible) {
    GameHarness h(Quiet());
    h.Step();
    Flashback* fb = Flashback::Instance;
    eng::SpriteRenderer* pic = fb->picture;
    ASSERT_FLOAT_EQ(pic->Alpha(), 0);
    // The picture is to show for 0.1 seconds at a scale of 1.25 after a delay of 0.5. The scale is
    // set at once, while the picture is still invisible, which is how the next lines can tell
    // whose request holds.
    fb->ShowFlashback(0.1f, 1.25f, 0.5f);
    EXPECT_FLOAT_EQ(fb->object()->localScale.x, 1.25f);
    fb->ShowFlashback(0.5f, 2, 0);  // ignored
    EXPECT_FLOAT_EQ(fb->object()->localScale.x, 1.25f);
    // The wait ends 0.05 seconds before the delay does; the two short waits after it catch the
    // picture appearing and then vanishing.
    h.RunFor(0.45);
    EXPECT_FLOAT_EQ(pic->Alpha(), 0);
    ASSERT_TRUE(h.RunUntil([&] { return pic->Alpha() == 1; }, 0.2));
    ASSERT_TRUE(h.RunUntil([&] { return pic->Alpha() == 0; }, 0.2));
    EXPECT_FALSE(fb->showing);
    // The scale of 2 that was refused before is accepted now, so the refusal came from the pending
    // flashback and not from the values.
    fb->ShowFlashback(0.1f, 2, 0);
    EXPECT_FLOAT_EQ(fb->object()->localScale.x, 2);
}

TEST(Overlays, SpriteFlashBlinksRedThreeTimesInPointThreeSeconds) {
    GameHarness h(Quiet());
    h.Step();
    eng::Object* o = h.engine().CreateObject("Target", h.CurrentScene());
    auto* r = o->AddComponent<eng::SpriteRenderer>();
    auto* flash = o->AddComponent<SpriteFlashScript>();
    int ups = 0;
    float lastAmount = 0;
    double start = h.Time();
    auto run = flash->StartRoutine(flash->Flash(3));
    EXPECT_EQ(r->GetColor("_FlashColor"), Colors::Red);
    // The limit of one second keeps a flash that does not end from hanging the test.
    while (run.Running() && h.Time() - start < 1) {
        h.Step();
        float amount = r->GetFloat("_FlashAmount");
        // Only the change from 0 to 1 counts, so a blink that stays red for several frames is one
        // blink. Three blinks in 0.3 seconds make 0.1 seconds for each.
        if (amount == 1 && lastAmount == 0) ++ups;
        lastAmount = amount;
    }
    EXPECT_EQ(ups, 3);
    EXPECT_NEAR(h.Time() - start, 0.3, 2 * kFrame);
    EXPECT_FLOAT_EQ(r->GetFloat("_FlashAmount"), 0) << "ends drawn normally";
}
