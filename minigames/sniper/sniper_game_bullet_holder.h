// SniperGame_BulletHolder: the row of bullets, which is also the trigger. A tap fires one (the
// highest loaded icon goes dark); the last one spent starts the reload: "Reloading..." on screen and
// a bullet back each second until the row is full.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"
#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace eng {
class SpriteRenderer;
}

class SniperGame_BulletHolder : public eng::Component {
public:
    std::vector<eng::Ref<eng::SpriteRenderer>> Bullets;
    std::shared_ptr<eng::Sprite> BulletOrg;
    std::shared_ptr<eng::Sprite> BulletAlt;
    std::shared_ptr<eng::AudioClip> BulletReload;
    int BulletsLeft = 0;
    bool reloading = false;

    static constexpr float kPerBullet = 1;
    static constexpr float kMessageTime = 4;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Bullets", &T::Bullets)("BulletOrg", &T::BulletOrg)("BulletAlt", &T::BulletAlt)("BulletReload", &T::BulletReload);
    }
    void Reset();
    void OnPointerDown() override;
    eng::Routine Reload();
};
