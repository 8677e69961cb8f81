/*
 * Passes a press on to the screen's ChangeChannel, without asking whether play is running.
 */
#include "minigames/tv/tv_game_channel_picker.h"

#include "minigames/tv/program_script.h"
#include "minigames/tv/tv_game.h"

void TvGame_ChannelPicker::OnPointerDown() {
    if (TvGame::Instance && TvGame::Instance->Program) TvGame::Instance->Program->ChangeChannel();
}

ENG_REGISTER_COMPONENT(TvGame_ChannelPicker)
