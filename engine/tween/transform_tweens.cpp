/*
 * Builds the tweens that move, scale and rotate an object. Each public function names itself for
 * the log and supplies a getter, a setter and a target to Drive, which wraps them in a
 * ValueDriver; the two path functions go through MakePath to a PathDriver instead. Either way the
 * driver is added to the Tweens of the object's own engine, with the object as its owner. Drivers
 * hold the object as a bare pointer, so they must not be applied after it is gone.
 */
#include "engine/tween/transform_tweens.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/tween/bezier_path.h"
#include "engine/tween/tweens.h"
#include "engine/tween/value_driver.h"

namespace eng::tw {

namespace {

// Runs before anything reads obj. With no engine there is nowhere to log, but a null object is
// still refused.
bool Check(Object* obj, const char* what) {
    if (obj) return true;
    if (HasEngine()) engine().LogError(std::string("tween ") + what + ": no object to tween");
    return false;
}

// T is deduced from the target alone, so the getter's result and the setter's parameter have to
// suit it: a float target makes a ValueDriver<float>, a Vec3 target a ValueDriver<Vec3>.
template <class T, class Get, class Set>
Tween Drive(Object* obj, const char* what, Get get, Set set, T to, float duration) {
    if (!Check(obj, what)) return {};
    return Tweens::Of(obj->engine())
        .Add(obj, std::make_unique<ValueDriver<T>>(std::move(get), std::move(set), to), duration);
}

// Walks a Bezier path through a position getter and setter. With relative, the points are
// offsets from where the object stands when the tween starts.
class PathDriver : public TweenDriver {
public:
    // path_ is built from the member points_, as the parameter has been moved from by then. This
    // relies on points_ being declared before path_, because members are initialised in
    // declaration order.
    PathDriver(Object* obj, std::vector<Vec3> points, bool local)
        : obj_(obj), points_(std::move(points)), local_(local), path_(points_) {}
    void Begin(bool relative) override {
        if (!relative) return;
        const Vec3 start = local_ ? obj_->localPosition : obj_->Position();
        // Shifts a copy and leaves points_ as the plain offsets, so another relative Begin starts
        // from them again and does not add a second start. From (5, 0, 0), the offset (1, 2, 0)
        // becomes (6, 2, 0).
        std::vector<Vec3> shifted = points_;
        for (Vec3& p : shifted) p += start;
        path_ = BezierPath(std::move(shifted));
    }
    void Apply(float eased) override {
        // Back and Elastic can pass values outside [0, 1]; At answers those with the first or last
        // point, so the object waits at that end until the value returns.
        const Vec3 p = path_.At(eased);
        if (local_) obj_->localPosition = p;
        else obj_->SetPosition(p);
    }

private:
    Object* obj_;
    // The points as given, kept beside path_ because a relative start needs them unshifted.
    std::vector<Vec3> points_;
    bool local_;
    BezierPath path_;
};

// One axis of the world position; the other axes stay free for other tweens.
Tween MoveAxis(Object* obj, const char* what, float Vec3::*axis, float to, float duration) {
    return Drive(
        obj, what, [obj, axis] { return obj->Position().*axis; },
        [obj, axis](float v) {
            // The position is read afresh on every step and written back with one axis changed.
            // Keeping a copy from the start would undo what a MoveY does while a MoveX is running.
            Vec3 p = obj->Position();
            p.*axis = v;
            obj->SetPosition(p);
        },
        to, duration);
}

Tween LocalMoveAxis(Object* obj, const char* what, float Vec3::*axis, float to, float duration) {
    // localPosition is a plain field, so one component can be written without reading the others
    // back.
    return Drive(obj, what, [obj, axis] { return obj->localPosition.*axis; },
                 [obj, axis](float v) { obj->localPosition.*axis = v; }, to, duration);
}

Tween MakePath(Object* obj, std::vector<Vec3> points, float duration, bool local) {
    const char* what = local ? "LocalPath" : "Path";
    if (!Check(obj, what)) return {};
    // Tested before the driver exists, since a BezierPath with a wrong count has no length table
    // and would hold the object at its first point. Seven points pass as two segments; five are
    // refused.
    if (!BezierPath::ValidCount(points.size())) {
        engine().LogError(std::string("tween ") + what + " on \"" + obj->name + "\": " +
                          std::to_string(points.size()) +
                          " points given, a cubic Bezier path needs 1 + 3 per segment");
        return {};
    }
    return Tweens::Of(obj->engine()).Add(obj, std::make_unique<PathDriver>(obj, std::move(points), local), duration);
}

}  // namespace

// Writes all three axes at each step, so a MoveX running on the same object is overwritten, or
// overwrites it, depending on which is applied later.
Tween Move(Object* obj, Vec3 to, float duration) {
    return Drive(obj, "Move", [obj] { return obj->Position(); }, [obj](Vec3 v) { obj->SetPosition(v); }, to, duration);
}

Tween MoveX(Object* obj, float to, float duration) { return MoveAxis(obj, "MoveX", &Vec3::x, to, duration); }
Tween MoveY(Object* obj, float to, float duration) { return MoveAxis(obj, "MoveY", &Vec3::y, to, duration); }
Tween MoveZ(Object* obj, float to, float duration) { return MoveAxis(obj, "MoveZ", &Vec3::z, to, duration); }

Tween LocalMove(Object* obj, Vec3 to, float duration) {
    return Drive(obj, "LocalMove", [obj] { return obj->localPosition; }, [obj](Vec3 v) { obj->localPosition = v; },
                 to, duration);
}

Tween LocalMoveX(Object* obj, float to, float duration) {
    return LocalMoveAxis(obj, "LocalMoveX", &Vec3::x, to, duration);
}
Tween LocalMoveY(Object* obj, float to, float duration) {
    return LocalMoveAxis(obj, "LocalMoveY", &Vec3::y, to, duration);
}
Tween LocalMoveZ(Object* obj, float to, float duration) {
    return LocalMoveAxis(obj, "LocalMoveZ", &Vec3::z, to, duration);
}

Tween Path(Object* obj, std::vector<Vec3> points, float duration) {
    return MakePath(obj, std::move(points), duration, false);
}

Tween LocalPath(Object* obj, std::vector<Vec3> points, float duration) {
    return MakePath(obj, std::move(points), duration, true);
}

// Passes on to the Vec2 form, so both log under the same name.
Tween Scale(Object* obj, float to, float duration) { return Scale(obj, Vec2(to, to), duration); }

Tween Scale(Object* obj, Vec2 to, float duration) {
    return Drive(obj, "Scale", [obj] { return obj->localScale; }, [obj](Vec2 v) { obj->localScale = v; }, to,
                 duration);
}

// Touches x alone, so it can run beside ScaleY with a different duration or ease.
Tween ScaleX(Object* obj, float to, float duration) {
    return Drive(obj, "ScaleX", [obj] { return obj->localScale.x; }, [obj](float v) { obj->localScale.x = v; }, to,
                 duration);
}

Tween ScaleY(Object* obj, float to, float duration) {
    return Drive(obj, "ScaleY", [obj] { return obj->localScale.y; }, [obj](float v) { obj->localScale.y = v; }, to,
                 duration);
}

Tween Rotate(Object* obj, float degrees, float duration) {
    return Drive(obj, "Rotate", [obj] { return obj->Rotation(); }, [obj](float v) { obj->SetRotation(v); }, degrees,
                 duration);
}

// Works on the stored local angle directly, where Rotate goes through Rotation and SetRotation.
Tween LocalRotate(Object* obj, float degrees, float duration) {
    return Drive(obj, "LocalRotate", [obj] { return obj->localRotation; },
                 [obj](float v) { obj->localRotation = v; }, degrees, duration);
}

}  // namespace eng::tw
