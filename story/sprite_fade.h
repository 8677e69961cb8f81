// Alpha of an object's sprite, set at once or tweened: the fades that the story scenes and the
// ventilation game share. Objects without a sprite renderer are left alone (empty tween handle).
#pragma once
#include "engine/tween/tween.h"

namespace eng {
class Object;
}

// Sets the alpha of o's sprite renderer now.
void SetSpriteAlpha(eng::Object* o, float alpha);
// Tweens the alpha of o's sprite renderer to alpha over time seconds (linear); the tween belongs to o.
eng::tw::Tween FadeSprite(eng::Object* o, float alpha, float time);
