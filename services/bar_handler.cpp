/*
 * Turns one number, BuildValue, into the fill's horizontal scale each frame until Stopped is set.
 * The number is written by the tween that Decrease starts or by outside code. Setup clears both
 * flags, so the fill follows the number again after a finished countdown or a Stop.
 */
#include "services/bar_handler.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweens.h"

ENG_REGISTER_COMPONENT(BarHandler)

void BarHandler::Awake() {
    FindParts();
    // Hidden until a scene with a bar shows it.
    Hide();
}

void BarHandler::Start() { FindParts(); }

void BarHandler::FindParts() {
    fill = object()->ChildCount() > 0 ? object()->Child(0) : nullptr;
    borderRenderer = GetComponent<eng::SpriteRenderer>();
    fillRenderer = fill ? fill->GetComponent<eng::SpriteRenderer>() : nullptr;
}

void BarHandler::Setup(BorderColor _borderColor, FillColor _fillColor, Behavior _behavior, float _yPos) {
    // A countdown left running would go on writing BuildValue and later set TimesUp in the new
    // scene.
    eng::tw::KillAll(object());
    eng::ShowSprite(borderRenderer, BorderSprites, int(_borderColor));
    eng::ShowSprite(fillRenderer, FillSprites, int(_fillColor));
    // Fluid matches neither case and keeps the value the bar already had.
    if (_behavior == Behavior::Increase) BuildValue = 0;
    else if (_behavior == Behavior::Decrease) BuildValue = 1;
    eng::Vec3 p = object()->Position();
    object()->SetPosition(eng::Vec3(0, _yPos, p.z));
    TimesUp = false;
    Stopped = false;
}

void BarHandler::Show() {
    if (borderRenderer) borderRenderer->SetAlpha(1);
    if (fillRenderer) fillRenderer->SetAlpha(1);
}

// Only the alpha changes, so a countdown goes on while the bar is hidden.
void BarHandler::Hide() {
    if (borderRenderer) borderRenderer->SetAlpha(0);
    if (fillRenderer) fillRenderer->SetAlpha(0);
}

void BarHandler::Decrease(float _time) {
    eng::tw::Value(object(), BuildValue, 0, _time, [this](float v) { BuildValue = v; }).OnComplete([this] {
        TimesUp = true;
        Stopped = true;
    });
}

void BarHandler::Stop() {
    Stopped = true;
    // Update leaves the scale alone once Stopped is set, so the current value is clamped and
    // written here.
    if (fill) fill->localScale = {eng::Clamp01(BuildValue), 1};
}

void BarHandler::Update() {
    BuildValue = eng::Clamp01(BuildValue);
    if (!Stopped && fill) fill->localScale = {BuildValue, 1};
}
