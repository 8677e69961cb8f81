// Tweens of an object's transform: position (world or local, whole or per axis), a cubic Bezier
// path, scale and rotation about z. Each belongs to the object it moves and dies with it.
// A null object gives an empty handle and an error in the log.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace eng {
class Object;
}

namespace eng::tw {

// World position (z included), and one world axis leaving the others free for other tweens.
Tween Move(Object* obj, Vec3 to, float duration);
Tween MoveX(Object* obj, float to, float duration);
Tween MoveY(Object* obj, float to, float duration);
Tween MoveZ(Object* obj, float to, float duration);
// Local position, and one local axis.
Tween LocalMove(Object* obj, Vec3 to, float duration);
Tween LocalMoveX(Object* obj, float to, float duration);
Tween LocalMoveY(Object* obj, float to, float duration);
Tween LocalMoveZ(Object* obj, float to, float duration);

// Along cubic Bezier segments {p0, c1, c2, p1, c1, c2, p2, ...} (1 + 3k points) in world or local
// coordinates, at constant speed along the curve; the object does not turn along the path.
// Eases that overshoot are clamped to the path's ends. A wrong point count logs an error and gives
// an empty handle.
Tween Path(Object* obj, std::vector<Vec3> points, float duration);
Tween LocalPath(Object* obj, std::vector<Vec3> points, float duration);

// Local scale: uniform, both axes, or one axis.
Tween Scale(Object* obj, float to, float duration);
Tween Scale(Object* obj, Vec2 to, float duration);
Tween ScaleX(Object* obj, float to, float duration);
Tween ScaleY(Object* obj, float to, float duration);

// Rotation about z in degrees, world or local. The angle is interpolated as a number (no wrapping),
// so 0 -> 540 turns one and a half times.
Tween Rotate(Object* obj, float degrees, float duration);
Tween LocalRotate(Object* obj, float degrees, float duration);

}  // namespace eng::tw
