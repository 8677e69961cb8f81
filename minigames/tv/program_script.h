// ProgramScript: the TV's screen. It shows the frames of one channel (its children are the
// channels, 0 to 6, and a 7 reached only by the bug show), ten a second, in every state of the
// game, and squeezes and rolls the picture the worse the reception is.
#pragma once
#include "engine/content/fields.h"

namespace eng {
class Material;
class SpriteRenderer;
}  // namespace eng
class ChannelScript;

class ProgramScript : public eng::Component {
public:
    static constexpr int kChannels = 7;   // 0..6 by the button
    static constexpr int kBugChannel = 7;

    ChannelScript* activeChannel = nullptr;
    eng::Material* material = nullptr;  // the screen's own material
    int textureNumber = 0;              // the next frame to show
    int currentChannel = 0;

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    // Picks the first channel and starts its frames.
    void Reset();
    // Channel 7 for the bug show, else one of 0..6 at random.
    void PickChannel();
    // The next channel: 0..6 round, and 7 goes to 0.
    void ChangeChannel();
    // Shows the next frame of the active channel.
    void Animate();
    // The distortion by distance.
    void Update() override;

private:
    void ShowChannel(int number);
    eng::SpriteRenderer* myRenderer = nullptr;
};
