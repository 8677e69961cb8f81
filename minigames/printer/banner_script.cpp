/*
 * Runs a pop-up from opening to removal. Enabling it enters it in the window's ActiveBanners, and
 * its place there sets its draw order and depth; a random spot, axis and direction follow, and the
 * collider comes on after a delay. Update then moves it frame by frame, while Clicked either
 * closes it or asks the window for one more. Close and DestroyMe both take it off the list before
 * destroying the object.
 */
#include "minigames/printer/banner_script.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/printer/print_game.h"
#include "minigames/printer/print_game_window.h"
#include "services/audio_handler.h"
#include "services/sprite_flash_script.h"

namespace {
// The monitor's area for banner corners (world).
constexpr float kLeft = -2.32f;
constexpr float kBottom = 1.35f;
constexpr float kRight = 2.3f;
constexpr float kTop = 4.75f;
constexpr float kArmDelay = 0.5f;
constexpr float kSpeed = 1;  // units per second
constexpr float kErrorPitch = 0.7f;
constexpr float kPressedTime = 0.1f;
constexpr float kShake = 0.1f;
constexpr float kShakeStep = 0.05f;

PrintGame_window* Window() { return PrintGame::Instance ? PrintGame::Instance->Window : nullptr; }
}  // namespace

void BannerScript::OnEnable() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    myCollider = GetComponent<eng::BoxCollider2D>();
    mySize = myCollider ? myCollider->Size : eng::Vec2{};
    PrintGame_window* window = Window();
    if (window) {
        // Listed once however often it is enabled; a banner that dies reads null in the list.
        auto& list = window->ActiveBanners;
        // Dead entries go first, so they don't count towards indexOf.
        eng::DropDead(list);
        auto it = std::find_if(list.begin(), list.end(), [this](auto& b) { return b.Is(this); });
        if (it == list.end()) it = list.insert(list.end(), this);
        indexOf = int(it - list.begin());
    }
    if (myRenderer) myRenderer->sortingOrder = indexOf;
    // The origin is the top-right corner, so the lower bounds leave room for the banner's own
    // size: with a collider 1 wide, x starts at -1.32 and the left edge lands on -2.32.
    minPos = {mySize.x + kLeft, mySize.y + kBottom};
    maxPos = {kRight, kTop};
    // Place 3 gives z -1.03: each place in the list lies 0.01 in front of the one before.
    zVal = float(indexOf) / 100 + 1;
    auto& rnd = engine().random;
    object()->SetPosition(eng::Vec3(rnd.Range(minPos.x, maxPos.x), rnd.Range(minPos.y, maxPos.y), -zVal));
    direction = rnd.Range(0.0f, 1.0f) > 0.5f;
    horizontal = rnd.Range(0.0f, 1.0f) > 0.5f;
    isStatic = rnd.Range(0.0f, 1.0f) > 0.75f;
    shaking = false;
    if (myCollider) myCollider->SetEnabled(false);
    Invoke([this] { ActivateCollider(); }, kArmDelay);
}

// At hi it turns and steps back in the same call; at lo it only turns, and the first step up comes
// a frame later. The result may pass a bound by less than one step, about 0.017 at 60 Hz.
float BannerScript::Wander(float c, float lo, float hi) {
    float step = kSpeed * eng::DeltaTime();
    if (direction && c >= hi) direction = false;  // turns at the top and steps back at once
    if (direction) return c + step;
    if (c <= lo) {
        direction = true;
        return c;
    }
    return c - step;
}

void BannerScript::Update() {
    if (isStatic) return;
    eng::Vec3 p = object()->Position();
    if (horizontal) MoveHorizontal(Wander(p.x, minPos.x, maxPos.x) - p.x);
    else MoveVertical(Wander(p.y, minPos.y, maxPos.y) - p.y);
}

// Writes back the y it has just read, so a shake tween running in y goes on while the banner
// wanders in x.
void BannerScript::MoveHorizontal(float _delta) {
    eng::Vec3 p = object()->Position();
    object()->SetPosition(eng::Vec3(p.x + _delta, p.y, p.z));
}

void BannerScript::MoveVertical(float _delta) {
    eng::Vec3 p = object()->Position();
    object()->SetPosition(eng::Vec3(p.x, p.y + _delta, p.z));
}

void BannerScript::ActivateCollider() {
    if (myCollider) myCollider->SetEnabled(true);
}

void BannerScript::Clicked(eng::Vec2 _point) {
    eng::Vec2 d = _point - object()->Position().xy();
    if (d.x > -kCloseBox && d.y > -kCloseBox) {
        StartRoutine(Close());
        return;
    }
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(ClickError, kErrorPitch, 0);
    if (PrintGame_window* window = Window()) window->SpawnBanners(1);
    if (auto* flash = GetComponent<SpriteFlashScript>()) StartRoutine(flash->Flash(1));
}

// The collider goes off first so that a second click can't start Close again during the 0.1 s
// wait. The banner stays in the list for that time, so dialog buttons are still refused until
// LeaveList.
eng::Routine BannerScript::Close() {
    if (myCollider) myCollider->SetEnabled(false);
    if (myRenderer && AltSprite) myRenderer->sprite = AltSprite;
    co_await eng::WaitSeconds(kPressedTime);
    LeaveList();
    object()->Destroy();
}

// Three tweens in a row, 0.05 s each: from y 3 to 3.1, then 2.9, then back to 3. The targets are
// fixed from the position at the start, so a second shake begun midway would take a displaced
// position for rest; the flag prevents that until the last tween ends.
void BannerScript::Shake() {
    if (shaking) return;
    shaking = true;
    eng::Object* o = object();
    eng::Vec3 p = o->Position();
    auto done = [this] { shaking = false; };
    if (horizontal) {
        // It wanders in x, so it shakes in y.
        eng::tw::MoveY(o, p.y + kShake, kShakeStep);
        eng::tw::MoveY(o, p.y - kShake, kShakeStep).SetDelay(kShakeStep);
        eng::tw::MoveY(o, p.y, kShakeStep).SetDelay(2 * kShakeStep).OnComplete(done);
    } else {
        eng::Vec3 l = o->localPosition;
        eng::tw::LocalMoveX(o, l.x + kShake, kShakeStep);
        eng::tw::LocalMoveX(o, l.x - kShake, kShakeStep).SetDelay(kShakeStep);
        eng::tw::LocalMoveX(o, l.x, kShakeStep).SetDelay(2 * kShakeStep).OnComplete(done);
    }
}

void BannerScript::LeaveList() {
    PrintGame_window* window = Window();
    if (!window) return;
    auto& list = window->ActiveBanners;
    list.erase(std::remove_if(list.begin(), list.end(), [this](auto& b) { return b.Is(this); }), list.end());
}

void BannerScript::DestroyMe() {
    LeaveList();
    object()->Destroy();
}

ENG_REGISTER_COMPONENT(BannerScript)
