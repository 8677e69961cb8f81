// PillGame_mouth: the mouth on the head, a strip of sprites from wide open (index 0) to closed (the
// last). It counts as open only while one of its first three sprites shows. On easy it opens once
// and stays; otherwise it keeps opening and closing, resting MouthDelay at each end.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"
#include "engine/render/sprite.h"

namespace eng {
class SpriteRenderer;
}  // namespace eng

class PillGame_mouth : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::Sprite>> MouthSprites;
    bool AutoMouth = false;
    float MouthDelay = 0;
    eng::SpriteRenderer* myRenderer = nullptr;
    int spriteNumber = 0;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("MouthSprites", &T::MouthSprites)("AutoMouth", &T::AutoMouth)("MouthDelay", &T::MouthDelay, eng::Range{0, 60});
    }

    void Awake() override;
    // Shows the closed mouth.
    void Reset();
    // Opens frame by frame; with AutoMouth, rests and then closes.
    eng::Routine OpenMouth();
    // Closes frame by frame; with AutoMouth, rests and then opens.
    eng::Routine CloseMouth();

private:
    void Show(int index);
    int LastIndex() const { return MouthSprites.empty() ? 0 : int(MouthSprites.size()) - 1; }
};
