/*
 * Counts the sends reported by the friend rows and wins when the count reaches FriendAmount; the
 * viewport ends a failed round through the same EndGame.
 */
#include "minigames/photo/photo_game.h"

#include "minigames/photo/photo_game_friend_holder.h"
#include "minigames/photo/photo_game_viewport.h"
#include "services/flashback.h"

void PhotoGame::Reset() {
    // The viewport leaves Freeze set after a good or a last shot, so a new round must clear it.
    Freeze = false;
    SendAmount = 0;
    if (Viewport) Viewport->Reset();
}

void PhotoGame::StartGame() {
    if (!partII && Flashback::Instance) Flashback::Instance->ShowFlashback(0.03f, 1, 2);
}

void PhotoGame::RecieveScore() {
    ++SendAmount;
    if (SendAmount == FriendAmount) EndGame(true);
}

void PhotoGame::EndGame(bool _win) {
    if (Viewport && Viewport->FriendHolder) Viewport->FriendHolder->DeActivateScroll();
    EndPlay(_win, 0);
}

ENG_REGISTER_COMPONENT(PhotoGame)
