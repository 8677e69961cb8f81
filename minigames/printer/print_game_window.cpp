/*
 * Carries out the dialog's buttons for the three variants and opens the banners that get in the
 * way. Presses change CurrentDigit, the glasses row or the love; certain counts, or the timer in
 * the love variant, lead to SpawnBanners, which ends the game when too many are open. In the love
 * variant Update refreshes the interval and BannerTimer, a routine running beside it, reads it
 * each frame.
 */
#include "minigames/printer/print_game_window.h"

#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/printer/banner_script.h"
#include "minigames/printer/print_game.h"
#include "minigames/printer/print_game_glasses_holder.h"

namespace {
// Counter values at which banners open, and how many.
struct BannerStep {
    int digit;
    int amount;
};
// Matched by equality after an increase, so going down to 3 and up again opens the two banners of
// 4 once more. The 29 at 665 are one short of the limit: a single banner still open then ends the
// game.
constexpr BannerStep kCounterBanners[] = {{4, 2}, {9, 3}, {665, 29}};
constexpr BannerStep kGlassesBanners[] = {{3, 3}, {8, 3}};

// Where the window may drift (world).
constexpr float kDriftX = 1;
constexpr float kDriftYMin = 2.5f;
constexpr float kDriftYMax = 3.5f;

constexpr float kHeartSpread = 0.5f;
constexpr float kHeartY = 3;
constexpr float kHeartRise = 1;
constexpr float kHeartTime = 0.75f;

int BannersAt(int digit, const BannerStep* steps, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (steps[i].digit == digit) return steps[i].amount;
    return 0;
}
}  // namespace

bool PrintGame_window::LoveVariant() const { return PrintGame::Instance && PrintGame::Instance->PartIII; }

bool PrintGame_window::GlassesVariant() const { return PrintGame::Instance && PrintGame::Instance->PartII; }

void PrintGame_window::Reset() {
    myTransform = object();
    myParent = PrintGame::Instance ? PrintGame::Instance->object() : object()->Parent();
    DestroyBanners();
    CurrentDigit = 0;
    SetBannerInterval();
    // The drift is a frame's time per frame, as measured now, whatever the frames do later.
    xSpeed = ySpeed = eng::DeltaTime() > 0 ? eng::DeltaTime() : 1.0f / 60;
    if (GlassesHolder) GlassesHolder->Reset();
}

void PrintGame_window::DestroyBanners() {
    // Swapping the list out leaves ActiveBanners empty at once and keeps this loop valid even if a
    // banner's removal touches that list.
    std::vector<eng::Ref<BannerScript>> open;
    open.swap(ActiveBanners);
    for (BannerScript* b : open)
        if (b) b->object()->Destroy();
}

void PrintGame_window::SpawnBanners(int _amount) {
    if (BannerTypes.empty()) {
        eng::LogError("PrintGame_window: " + object()->name + " has no BannerTypes to open");
        return;
    }
    for (int i = 0; i < _amount; ++i) {
        const auto& type = BannerTypes[size_t(engine().random.Range(0, int(BannerTypes.size())))];
        if (type) type->Instantiate(eng::Vec3(0, 0, 0), myParent);
    }
    // The loop above does not fill ActiveBanners itself. Dead entries go first, so that banners
    // already closed do not count towards the thirty.
    eng::DropDead(ActiveBanners);
    if (int(ActiveBanners.size()) >= kMaxBanners && PrintGame::Instance)
        PrintGame::Instance->EndGame(PrintGame::Instance->PartIII && PrintGame::Instance->Winning);
}

void PrintGame_window::SpawnHeart() {
    if (!Heart) return;
    eng::Vec3 at(engine().random.Range(-kHeartSpread, kHeartSpread), kHeartY, object()->Position().z);
    eng::Object* heart = Heart->Instantiate(at, object());
    eng::tw::LocalMoveY(heart, kHeartRise, kHeartTime).SetEase(eng::tw::Ease::OutSine);
    if (auto* r = heart->GetComponent<eng::SpriteRenderer>()) {
        eng::tw::Alpha(r, 0.0f, kHeartTime).OnComplete([heart] { heart->Destroy(); });
    } else {
        // Without a renderer there is no fade whose end would remove the heart, so it goes at
        // once.
        heart->Destroy();
    }
}

void PrintGame_window::Print() {
    PrintGame* game = PrintGame::Instance;
    if (!game) return;
    // Only exactly 666 gives the bonus; with RequiredDigit 12, a count of 11 loses while 12 and
    // 667 win.
    if (CurrentDigit == kBonusDigit) StartRoutine(game->ShowBonus());
    else game->EndGame(CurrentDigit >= RequiredDigit);
}

void PrintGame_window::Order() {
    PrintGame* game = PrintGame::Instance;
    if (!game) return;
    if (!GlassesHolder) {
        eng::LogError("PrintGame_window: " + object()->name + " has an Order button but no GlassesHolder");
        return;
    }
    game->EndGame(GlassesHolder->CurrentIndex == GlassesHolder->CorrectIndex);
}

void PrintGame_window::Increase() {
    PrintGame* game = PrintGame::Instance;
    if (LoveVariant()) {
        game->IncreaseLove();
        SpawnHeart();
    } else if (GlassesVariant()) {
        if (GlassesHolder) GlassesHolder->Step(true);
        // Counts presses even at the end of the row, and Decrease leaves it alone, so each batch
        // of banners comes once per Reset.
        CurrentDigit += 1;
        if (int n = BannersAt(CurrentDigit, kGlassesBanners, std::size(kGlassesBanners))) SpawnBanners(n);
    } else {
        if (CurrentDigit >= kMaxDigit) return;
        CurrentDigit += 1;
        if (int n = BannersAt(CurrentDigit, kCounterBanners, std::size(kCounterBanners))) SpawnBanners(n);
    }
}

void PrintGame_window::Decrease() {
    if (GlassesVariant()) {
        if (GlassesHolder) GlassesHolder->Step(false);
    } else if (CurrentDigit > 0) {
        CurrentDigit -= 1;
    }
}

void PrintGame_window::MoveWindow() {
    eng::Vec3 p = object()->Position();
    // The turn is made on the frame after the border is reached, and the equal step back brings
    // the window inside again. It must therefore start inside the box: from more than a step
    // outside, the sign would flip every frame and the window would never get back.
    if (p.x >= kDriftX || p.x <= -kDriftX) xSpeed = -xSpeed;
    if (p.y >= kDriftYMax || p.y <= kDriftYMin) ySpeed = -ySpeed;
    object()->SetPosition(eng::Vec3(p.x + xSpeed, p.y + ySpeed, p.z));
}

eng::Routine PrintGame_window::BannerTimer() {
    for (;;) {
        // The share of the interval left, not seconds: after 2 s of a 4 s interval 0.5 remains,
        // and if the interval then drops to 2 that half takes 1 s more.
        float progress = 1;
        while (progress > 0) {
            // The current interval: a change of band takes effect at once.
            progress -= eng::DeltaTime() / bannerInterval;
            co_await eng::NextFrame();
        }
        PrintGame* game = PrintGame::Instance;
        if (!game || !game->GameRunning) co_return;
        SpawnBanners(1);
    }
}

void PrintGame_window::SetBannerInterval() {
    PrintGame* game = PrintGame::Instance;
    float love = game ? game->LoveAmount : 0;
    // Above 1.0 no branch applies, so the interval and Winning keep their last values. The last
    // branch can use game unchecked, because without a game love is 0 and the first branch is
    // taken.
    if (love < 0.15f) bannerInterval = 4;
    else if (love < 0.55f) bannerInterval = 3;
    else if (love < 0.75f) bannerInterval = 2.25f;
    else if (love < 0.85f) bannerInterval = 2;
    else if (love <= 1.0f) {
        bannerInterval = 0.1f;
        game->Winning = true;
    }
}

void PrintGame_window::Update() {
    PrintGame* game = PrintGame::Instance;
    if (!game || !game->GameRunning || !game->PartIII) return;
    SetBannerInterval();
    MoveWindow();
}

ENG_REGISTER_COMPONENT(PrintGame_window)
