/*
 * A press on the hot dog sets touching, and from then on Update runs each frame: it acts on the
 * touch's phase first and measures the finger's pace after that. DragSausage therefore places the
 * hot dog by the newTouchPos that the frame before stored. CheckDeltaSpeed is the one way into
 * Choke, and Win and MoveToStart call it too before they go ahead. Choke, Win and MoveToStart all
 * clear touching and switch the collider off; of these, MoveToStart alone switches it on again,
 * once the way back is done.
 */
#include "minigames/eating/hotdog_2.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tweens.h"
#include "minigames/eating/eating_game.h"
#include "services/audio_handler.h"
#include "services/bar_handler.h"

namespace {
constexpr float kChokeTime = 0.5f;
constexpr float kBackTime = 0.5f;
constexpr float kChokePitch = 0.8f;
constexpr float kWinPitch = 1.1f;
}  // namespace

void Hotdog_2::Reset() {
    myTransform = object();
    myCollider = GetComponent<eng::Collider2D>();
    // The height found here becomes the one MoveToStart returns to, so this must run while the hot
    // dog lies at rest.
    sausageStartPos = object()->Position().y;
    if (myCollider) myCollider->SetEnabled(true);
    touching = false;
    winning = false;
    motion.Clear();
}

void Hotdog_2::OnPointerDown() {
    EatingGame* game = EatingGame::Instance;
    if (game && game->GameRunning) touching = true;
}

void Hotdog_2::Update() {
    if (!touching) return;
    // Play ended under the finger (not by this hot dog): it stays where the end found it.
    EatingGame* game = EatingGame::Instance;
    if (!game || !game->GameRunning) {
        touching = false;
        if (myCollider) myCollider->SetEnabled(false);
        return;
    }
    eng::Input* in = input();
    if (!in || in->TouchCount() == 0) return;
    touch = in->GetTouch(0);
    switch (touch.phase) {
        case eng::TouchPhase::Began: SetOffset(); break;
        case eng::TouchPhase::Moved: DragSausage(); break;
        case eng::TouchPhase::Ended: MoveToStart(); break;
        default: break;
    }
    // Win, Choke and MoveToStart clear touching, so a frame that went through one of them isn't
    // measured a second time.
    if (touching) CheckDeltaSpeed();
}

float Hotdog_2::TouchWorldY() const { return engine().screen.ScreenToWorld(touch.position).y; }

void Hotdog_2::SetOffset() {
    startTouchPos = TouchWorldY();
    // Keeps the hot dog from jumping to the finger: gripped at 1.0 with its own place at 0.2, the
    // offset is 0.8, and a finger at 0.5 puts it at -0.3.
    touchOffset = startTouchPos - object()->Position().y;
    pastTouchPos = startTouchPos;
    newTouchPos = startTouchPos;
    motion.Clear();
}

void Hotdog_2::DragSausage() {
    eng::Vec3 p = object()->Position();
    object()->SetPosition(eng::Vec3(0, newTouchPos - touchOffset, p.z));
    if (object()->Position().y <= kThroatY && !winning) Win();
}

// Upward speed counts as well. At 5.4 units per second the pace is 5.4 / 10.8 = 0.5.
float Hotdog_2::Pace() const { return std::fabs(motion.Velocity().y) / maxSpeed; }

bool Hotdog_2::CheckDeltaSpeed() {
    newTouchPos = TouchWorldY();
    motion.Add(eng::GameTime(), {0, newTouchPos});
    pastTouchPos = newTouchPos;
    float pace = Pace();
    if (BarHandler::Instance) BarHandler::Instance->BuildValue = pace;
    if (pace < 1) return false;
    Choke();
    return true;
}

void Hotdog_2::Choke() {
    if (myCollider) myCollider->SetEnabled(false);
    touching = false;
    EatingGame* game = EatingGame::Instance;
    if (AudioHandler::Instance && game) AudioHandler::Instance->PlayFx(game->Lose, kChokePitch, 0);
    // The loss is reported only when the hot dog reaches the throat, half a second after the choke
    // began.
    eng::tw::MoveY(object(), kThroatY, kChokeTime).SetEase(eng::tw::Ease::OutExpo).OnComplete([] {
        if (EatingGame* g = EatingGame::Instance) g->EndGame(false);
    });
}

void Hotdog_2::Win() {
    winning = true;
    if (myCollider) myCollider->SetEnabled(false);
    touching = false;
    // The last push counts too: rammed down, it chokes instead.
    if (CheckDeltaSpeed()) return;
    EatingGame* game = EatingGame::Instance;
    if (AudioHandler::Instance && game) AudioHandler::Instance->PlayFx(game->Win, kWinPitch, 0);
    if (game) game->EndGame(true);
}

void Hotdog_2::MoveToStart() {
    if (CheckDeltaSpeed()) return;
    if (myCollider) myCollider->SetEnabled(false);
    touching = false;
    if (BarHandler::Instance) BarHandler::Instance->BuildValue = 0;
    eng::tw::MoveY(object(), sausageStartPos, kBackTime).SetEase(eng::tw::Ease::InOutSine).OnComplete([this] {
        if (myCollider) myCollider->SetEnabled(true);
    });
}

ENG_REGISTER_COMPONENT(Hotdog_2)
