// BarHandler: the one horizontal bar. A border sprite with its fill as first child; the fill's
// horizontal scale shows BuildValue. It is a countdown started by the mini-game base, or a meter
// that a mini-game drives itself by writing BuildValue.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/instanced.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng

class BarHandler : public eng::Instanced<BarHandler> {
public:
    enum class Behavior { Decrease = 0, Increase = 1, Fluid = 2 };
    enum class BorderColor { Black = 0, Green = 1, Red = 2, White = 3, Yellow = 4 };
    enum class FillColor { Black = 0, Green = 1, Red = 2, White = 3, Yellow = 4 };

    std::vector<std::shared_ptr<eng::Sprite>> BorderSprites;  // by BorderColor number
    std::vector<std::shared_ptr<eng::Sprite>> FillSprites;    // by FillColor number
    float BuildValue = 0;  // the shown fraction, clamped to [0, 1] every frame
    bool TimesUp = false;
    bool Stopped = false;
    eng::Object* fill = nullptr;
    eng::SpriteRenderer* borderRenderer = nullptr;
    eng::SpriteRenderer* fillRenderer = nullptr;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("BorderSprites", &T::BorderSprites)("FillSprites", &T::FillSprites);
    }

    void Awake() override;
    void Start() override;
    void Update() override;

    // Prepares the bar for a scene: stops an old countdown, picks the sprites, sets the start value
    // by behaviour and moves the bar to world (0, _yPos).
    void Setup(BorderColor _borderColor, FillColor _fillColor, Behavior _behavior, float _yPos);
    void Show();
    void Hide();
    // Counts BuildValue down to 0 over _time seconds, then sets TimesUp and Stopped.
    void Decrease(float _time);
    // Freezes the fill where it is; a running countdown still completes underneath.
    void Stop();

private:
    void FindParts();
};

ENG_ENUM_NAMES(BarHandler::Behavior, "Decrease", "Increase", "Fluid")
ENG_ENUM_NAMES(BarHandler::BorderColor, "Black", "Green", "Red", "White", "Yellow")
ENG_ENUM_NAMES(BarHandler::FillColor, "Black", "Green", "Red", "White", "Yellow")
