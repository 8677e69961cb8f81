/*
 * Registers ChannelScript, a plain frame holder that ProgramScript reads from.
 */
#include "minigames/tv/channel_script.h"

ENG_REGISTER_COMPONENT(ChannelScript)
