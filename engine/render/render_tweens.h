// Tweens of render properties: alpha and colour of sprites, text and screen-space elements, and
// the size and position of screen-space rectangles. Each tween belongs to the component's
// object (killed with it; tw::KillAll(object) stops it), runs on game time like every tween and
// takes the usual SetEase / SetDelay / OnComplete.
//   tw::Alpha(blackImage, 0, 0.5f);                      // a fade out
//   tw::SizeDelta(box, {0, h + 10}, 0.2f).SetEase(tw::Ease::OutSine);
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace eng {
class SpriteRenderer;
class Graphic;
class CanvasGroup;
class TextMesh;
class LineRenderer;
class RectTransform;
}  // namespace eng

namespace eng::tw {

// Alpha from its value when the tween starts to `to`.
Tween Alpha(SpriteRenderer* r, float to, float duration);
Tween Alpha(Graphic* g, float to, float duration);  // Image, Text
Tween Alpha(CanvasGroup* g, float to, float duration);
Tween Alpha(TextMesh* t, float to, float duration);
Tween Alpha(LineRenderer* l, float to, float duration);

// The whole colour, alpha included.
Tween ColorTo(SpriteRenderer* r, Color to, float duration);
Tween ColorTo(Graphic* g, Color to, float duration);

// A number property of the renderer's own material (e.g. "_FlashAmount").
Tween MaterialFloat(SpriteRenderer* r, const std::string& property, float to, float duration);

// A screen-space rectangle's size delta and anchored position, in canvas units.
Tween SizeDelta(RectTransform* rt, Vec2 to, float duration);
Tween AnchoredPosition(RectTransform* rt, Vec2 to, float duration);

}  // namespace eng::tw
