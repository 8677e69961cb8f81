// PhotoGame_sendButton: the send button of one friend row. A tap sends (once); a press that moves
// more than 0.1 before it lifts was a scroll and sends nothing.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"
#include "engine/render/sprite.h"

namespace eng {
class Collider2D;
class SpriteRenderer;
}  // namespace eng

class PhotoGame_sendButton : public eng::Component {
public:
    static constexpr float kTapSlop = 0.1f;

    std::shared_ptr<eng::Sprite> AltSprite;
    std::shared_ptr<eng::AudioClip> PressBlip;
    eng::SpriteRenderer* myRenderer = nullptr;
    eng::Collider2D* myCollider = nullptr;
    eng::Vec2 touchPos;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("AltSprite", &T::AltSprite)("PressBlip", &T::PressBlip);
    }

    void Awake() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void Click();
};
