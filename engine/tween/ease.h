// Ease curves: the shape of a tween's progress over its duration.
//
// Robert Penner's equations as the game's tweens expect them: Back overshoots by 1.70158 (InOut by
// 1.70158 * 1.525), Elastic has amplitude 1 and period 0.3 for In and Out (0.45 for InOut). Every
// curve maps 0 to exactly 0 and 1 to exactly 1; Back and Elastic leave [0, 1] in between.
#pragma once

namespace eng::tw {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The eased fraction for a linear fraction t (clamped to [0, 1] first).
float EaseValue(Ease ease, float t);

}  // namespace eng::tw
