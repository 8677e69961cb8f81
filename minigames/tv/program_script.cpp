/*
 * Plays the chosen channel's frames on a repeating timer and distorts the screen's material every
 * frame. Reset must run first, as it finds the renderer and material that Animate and Update use.
 * The two are independent: ShowChannel only swaps the frame source, while the distortion follows
 * TvGame's TotalDistance.
 */
#include "minigames/tv/program_script.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/tv/channel_script.h"
#include "minigames/tv/tv_game.h"

namespace {
constexpr float kFrameTime = 0.1f;
constexpr float kSqueezePerDegree = 1.0f / 200;
constexpr float kRollPerDegree = 1.0f / 2000;
}  // namespace

void ProgramScript::Reset() {
    // Drops the timer of an earlier Reset; otherwise two would run and the frames would play at
    // double speed.
    CancelInvoke();
    myRenderer = GetComponent<eng::SpriteRenderer>();
    material = myRenderer ? &myRenderer->material() : nullptr;
    PickChannel();
    InvokeRepeating([this] { Animate(); }, kFrameTime, kFrameTime);
}

void ProgramScript::ShowChannel(int number) {
    currentChannel = number;
    // A channel's number is its place among the children, so their order matters. A missing one
    // leaves activeChannel null, and Animate then keeps the last picture.
    eng::Object* child = size_t(number) < object()->ChildCount() ? object()->Child(size_t(number)) : nullptr;
    activeChannel = child ? child->GetComponent<ChannelScript>() : nullptr;
    if (!activeChannel) eng::LogError("ProgramScript: " + object()->name + " has no channel " + std::to_string(number));
}

void ProgramScript::PickChannel() {
    TvGame* game = TvGame::Instance;
    ShowChannel(game && game->BugShow ? kBugChannel : engine().random.Range(0, kChannels));
}

void ProgramScript::ChangeChannel() { ShowChannel(currentChannel < kChannels - 1 ? currentChannel + 1 : 0); }

void ProgramScript::Animate() {
    if (!activeChannel || activeChannel->Textures.empty() || !myRenderer) return;
    int count = int(activeChannel->Textures.size());
    // A channel with fewer frames than the last one goes on from its own first frame.
    if (textureNumber >= count) textureNumber = 0;
    myRenderer->sprite = activeChannel->Textures[size_t(textureNumber)];
    textureNumber += 1;
    if (textureNumber == count) textureNumber = 0;
}

void ProgramScript::Update() {
    TvGame* game = TvGame::Instance;
    if (!material || !game) return;
    if (game->CorrectRotation) {
        material->mainTextureScale = {1, 1};
        material->mainTextureOffset = {0, 0};
        return;
    }
    auto& rnd = engine().random;
    // Drawn anew each frame, so the width jitters: at 100 degrees off the scale lies between 0.5
    // and 1.
    float r1 = rnd.Range(0.0f, game->TotalDistance * kSqueezePerDegree);
    material->mainTextureScale = {1 - r1, 1};
    // Unlike the squeeze, the roll adds up; at 100 degrees it moves on by up to 0.05 a frame.
    float r2 = rnd.Range(0.0f, game->TotalDistance * kRollPerDegree);
    // The texture wraps, so only the fraction of the roll matters; keeping it small keeps it exact.
    float y = material->mainTextureOffset.y + r2;
    material->mainTextureOffset = {0, y - std::floor(y)};
}

ENG_REGISTER_COMPONENT(ProgramScript)
