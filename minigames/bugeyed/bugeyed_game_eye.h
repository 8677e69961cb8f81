// BugEyedGame_Eye: one eye, with its lens in front when he wears glasses. Hits crack the lens
// first, then damage the eye; the hit after the worst eye picture loses the walk. Each eye counts
// its own hits.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng

class BugEyedGame_Eye : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::Sprite>> EyesSprites;     // 0 healthy, later ones worse
    std::vector<std::shared_ptr<eng::Sprite>> GlassesSprites;  // 0 intact
    eng::SpriteRenderer* GlassesRenderer = nullptr;
    eng::Object* HitPoint = nullptr;  // the first child: where a roach must arrive
    int Hits = 0;
    eng::SpriteRenderer* myRenderer = nullptr;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("EyesSprites", &T::EyesSprites)("GlassesSprites", &T::GlassesSprites)("GlassesRenderer", &T::GlassesRenderer);
    }
    void Awake() override;
    void Reset();
    void GetHit();
    // Hits the lens takes before the eye does: none without glasses.
    int LensHits() const;
};
