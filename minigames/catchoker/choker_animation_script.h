// ChokerAnimationScript: the cat's face and body in the grip. The mouth snaps open and shut while
// the grip is weak and is held open by a firmer one; the body picture follows the grip level and
// the cat shakes, faster the tighter the grip. At the end, the death frames.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng

class ChokerAnimationScript : public eng::Component {
public:
    static constexpr float kBiteInterval = 0.03f;
    static constexpr float kDeathFrame = 0.1f;
    static constexpr float kShake = 0.2f;

    eng::Object* Container = nullptr;
    eng::SpriteRenderer* MouthRenderer = nullptr;
    eng::SpriteRenderer* CatAndHandRenderer = nullptr;
    std::vector<std::shared_ptr<eng::Sprite>> MouthSprites;
    std::vector<std::shared_ptr<eng::Sprite>> AliveSprites;
    std::vector<std::shared_ptr<eng::Sprite>> DeadSprites;
    int spriteNumber = 0;
    bool open = true;
    bool goRight = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Container", &T::Container)("MouthRenderer", &T::MouthRenderer)("CatAndHandRenderer", &T::CatAndHandRenderer)(
            "MouthSprites", &T::MouthSprites)("AliveSprites", &T::AliveSprites)("DeadSprites", &T::DeadSprites);
    }
    void Start() override;
    void Update() override;
    // The death frames, 0.1 s each.
    eng::Routine DeathAnim();
    float DeathTime() const { return kDeathFrame * float(DeadSprites.size()); }

private:
    void Bite();
    void Struggle();
    void ShowMouth(int i);
};
