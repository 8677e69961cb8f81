// CookGame_sausage_side: one face of a sausage. Heat against the pan takes it from raw to done
// (10 units) and from done to burned (10 more); each change shows its picture and sound and is
// counted by the sausage. Away from the pan it cools at half the rate it heats.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"
#include "engine/render/sprite.h"

namespace eng {
class SpriteRenderer;
}  // namespace eng
class CookGame_sausage;

class CookGame_sausage_side : public eng::Component {
public:
    static constexpr float kHeatPerLevel = 10;

    std::vector<std::shared_ptr<eng::Sprite>> FrySprites;  // raw, done, burned
    float HeatModifier = 0;                                 // heat per second against the pan
    float HeatRecieved = 0;                                 // towards the next level, 0..10
    eng::SpriteRenderer* myRenderer = nullptr;
    CookGame_sausage* sausage = nullptr;
    int fryLevel = 0;  // 0 raw, 1 done, 2 burned

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("FrySprites", &T::FrySprites)("HeatModifier", &T::HeatModifier);
    }

    // Raw, no heat.
    void Reset();
    // One physics step against the pan; a burned side takes no more.
    void RecieveHeat();
    // One physics step away from the pan.
    void ReduceHeat();
    // Up one fry level: sound, count, picture.
    void ChangeSprite();

private:
    void ShowLevel();
};
