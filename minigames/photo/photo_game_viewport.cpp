/*
 * Keeps correctAim up to date during play and carries a shot from the shutter to its outcome.
 * Shoot freezes the view, and after the flash DistanceCheck reads the flag as it was left. A good
 * shot leads through the message to ShowShare and, on a press of the panel, to ShowContacts; a bad
 * one either ends the game or waits for KeepPlaying to hand control back.
 */
#include "minigames/photo/photo_game_viewport.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game_flow/intro_outro.h"
#include "minigames/photo/photo_game.h"
#include "minigames/photo/photo_game_button.h"
#include "minigames/photo/photo_game_friend_holder.h"
#include "services/audio_handler.h"
#include "services/black_screen.h"
#include "services/input_handler.h"
#include "services/text_handler.h"

namespace {
constexpr float kFlash = 0.05f;
constexpr float kPeekTime = 0.25f;
constexpr float kSlideTime = 0.4f;
constexpr float kAimPitch = 1.1f;
constexpr float kAimMarkerAlpha = 0.5f;

// What the phone's owner hears after each bad shot, in order.
const char* const kBadShotLines[] = {
    "Not good enough..\nTry again!",
    "Nope.. Try again!",
    "You are a\nshitty photographer.\nLast try!",
};
// Attempts 1 to 3 each use a line of kBadShotLines, so raising this limit needs more lines there.
constexpr int kLastAttempt = 4;

void SetAlpha(eng::Object* o, float a) {
    if (!o) return;
    if (auto* r = o->GetComponent<eng::SpriteRenderer>()) r->SetAlpha(a);
}
}  // namespace

void PhotoGame_viewport::Reset() {
    PhotoGame* game = PhotoGame::Instance;
    // Brings the selfie's sprites and EmojiVisible into step, as Update only acts when that flag
    // disagrees with the distance.
    if (game && game->partII) HideEmoji();
    // Kept apart from the emoji's position, which changes while it is snapped; UnsnapEmoji returns
    // it here.
    if (Emoji) EmojiStartPos = Emoji->Position().xy();
    if (ShareButton) ShareButton->SetPosition(eng::Vec2(ShareButton->Position().x, kPanelHidden));
    Attempts = 0;
    isPlaying = false;
    correctAim = false;
    panelUp = false;
    if (FriendHolder) FriendHolder->Reset();
}

void PhotoGame_viewport::Update() {
    PhotoGame* game = PhotoGame::Instance;
    if (!game || !game->GameRunning || game->Freeze || !FocusPoint) return;
    eng::Vec2 focus = FocusPoint->Position().xy();
    if (game->partII) {
        if (!Aim) return;
        float d = eng::Vec2::Distance(Aim->Position().xy(), focus);
        // The selfie acts only on crossing the reach, as its smiley just fades in or out in place.
        // The other photo runs its branch every frame, because the emoji has to follow the moving
        // subject.
        if (d <= kAimReach && !EmojiVisible) {
            ShowEmoji();
            PlaySnapAudio();
        } else if (d > kAimReach && EmojiVisible) {
            HideEmoji();
            isPlaying = false;
        }
        return;
    }
    // Measured from the resting place, not from the emoji: once snapped it sits on the subject, so
    // its own distance would stay near 0 and the aim would hardly ever be lost.
    if (eng::Vec2::Distance(EmojiStartPos, focus) <= kAimReach) {
        SnapEmoji();
        PlaySnapAudio();
    } else {
        UnsnapEmoji();
        isPlaying = false;
    }
}

void PhotoGame_viewport::ShowEmoji() {
    SetAlpha(Aim, 0);
    SetAlpha(Emoji, 1);
    EmojiVisible = true;
    correctAim = true;
}

void PhotoGame_viewport::HideEmoji() {
    SetAlpha(Aim, kAimMarkerAlpha);
    SetAlpha(Emoji, 0);
    EmojiVisible = false;
    correctAim = false;
}

void PhotoGame_viewport::SnapEmoji() {
    if (Emoji && FocusPoint) Emoji->SetPosition(FocusPoint->Position().xy());
    correctAim = true;
}

void PhotoGame_viewport::UnsnapEmoji() {
    if (Emoji) Emoji->SetPosition(EmojiStartPos);
    correctAim = false;
}

void PhotoGame_viewport::PlaySnapAudio() {
    // Despite its name the flag does not follow the sound's length: it is cleared when the aim is
    // lost, giving one sound per line-up.
    if (isPlaying) return;
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(CorrectAim, kAimPitch, 0);
    isPlaying = true;
}

eng::Routine PhotoGame_viewport::Shoot() {
    PhotoGame* game = PhotoGame::Instance;
    if (!game || !game->GameRunning) co_return;
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(Snap, 1, 0);
    // This stops Update and the container, so correctAim still holds the aim at the press when the
    // flash is over.
    game->Freeze = true;
    if (SnapButton) SnapButton->DeActivate();
    if (BlackScreen::Instance) {
        co_await BlackScreen::Instance->FadeIn(kFlash);
        co_await BlackScreen::Instance->FadeOut(kFlash);
    }
    StartRoutine(DistanceCheck());
}

eng::Routine PhotoGame_viewport::DistanceCheck() {
    PhotoGame* game = PhotoGame::Instance;
    if (!game) co_return;
    if (correctAim) {
        if (game->IntroOutro) game->IntroOutro->StartRoutine(game->IntroOutro->WriteMessage(ShowShare()));
        co_return;
    }
    ++Attempts;
    if (Attempts >= kLastAttempt) {
        game->EndGame(false);
        co_return;
    }
    // The catcher is up while the comment types, as for every line, so a tap completes it.
    if (InputHandler::Instance) InputHandler::Instance->Enable();
    if (TextHandler::Instance)
        co_await TextHandler::Instance->WriteText(kBadShotLines[Attempts - 1], AudioHandler::SpeechType::CALM, true);
    // Play stays frozen, with the shutter off, until this handler runs.
    InputHandler::Add(this, [this] { return KeepPlaying(); });
}

eng::Routine PhotoGame_viewport::KeepPlaying() {
    if (InputHandler::Instance) InputHandler::Instance->Disable();
    if (TextHandler::Instance) co_await TextHandler::Instance->Hide();
    // View and shutter come back only after the comment has been hidden, so no shot can be taken
    // under it.
    if (PhotoGame* game = PhotoGame::Instance) game->Freeze = false;
    if (SnapButton) SnapButton->Activate();
}

eng::Routine PhotoGame_viewport::ShowShare() {
    if (ShareButton) eng::tw::MoveY(ShareButton, kPanelPeek, kPeekTime);
    if (SnapButton) SnapButton->Hide();
    // The panel can be pressed while it is still rising; the button then kills this tween before
    // the longer slide.
    if (ShareButton)
        if (auto* b = ShareButton->GetComponent<PhotoGame_button>()) b->Activate();
    // The wait also makes this function a coroutine, which it must be to give back a Routine
    // without a return statement.
    co_await eng::NextFrame();
}

void PhotoGame_viewport::ShowContacts() {
    if (!ShareButton) return;
    // Scrolling is switched on only when the panel has arrived, so the list does not scroll during
    // the slide.
    eng::tw::MoveY(ShareButton, kPanelUp, kSlideTime).SetEase(eng::tw::Ease::OutSine).OnComplete([this] {
        panelUp = true;
        if (FriendHolder) FriendHolder->ActivateScroll();
    });
}

ENG_REGISTER_COMPONENT(PhotoGame_viewport)
