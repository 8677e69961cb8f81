// SniperGame_Gun: the shot. What lies under the crosshair is hit (a point query there); a target
// splashes and dies, anything else only takes the shot. Each shot kicks the view.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "engine/core/component.h"

class SniperGame_BulletHolder;

class SniperGame_Gun : public eng::Component {
public:
    std::shared_ptr<eng::Template> Splatter;
    eng::Ref<eng::Object> Crosshair;
    eng::Ref<SniperGame_BulletHolder> bulletHolder;
    std::shared_ptr<eng::AudioClip> Gunshot;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Splatter", &T::Splatter)("Crosshair", &T::Crosshair)("bulletHolder", &T::bulletHolder)("Gunshot", &T::Gunshot);
    }
    // A full row of bullets.
    void Reset();
    void Fire();
    void TestHit();
    void Recoil();
};
