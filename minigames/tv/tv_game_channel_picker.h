// TvGame_ChannelPicker: the set's channel button. A press changes the channel, in every state of
// the game: zapping is always allowed.
#pragma once
#include "engine/content/fields.h"

class TvGame_ChannelPicker : public eng::Component {
public:
    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    void OnPointerDown() override;
};
