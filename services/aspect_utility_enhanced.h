// AspectUtilityEnhanced: keeps the picture at one aspect ratio on any screen by shrinking the main
// camera's viewport to the largest centred rectangle of that ratio; a background camera paints the
// bars dark grey. Acts when created, and again whenever the screen's size changes (a desktop window
// resized, full screen toggled), so the whole picture stays in view.
#pragma once
#include "engine/content/fields.h"

namespace eng {
class Camera;
}

class AspectUtilityEnhanced : public eng::Component {
public:
    float _wantedAspectRatio = 0.5625f;
    bool landscapeModeOnly = true;

    static bool _landscapeModeOnly;
    static float wantedAspectRatio;
    // Weak: either camera can go with its object (a new root, a test's engine) without telling us.
    static eng::Ref<eng::Camera> cam;
    static eng::Ref<eng::Camera> backgroundCam;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("_wantedAspectRatio", &T::_wantedAspectRatio)("landscapeModeOnly", &T::landscapeModeOnly);
    }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Sets cam's viewport for the screen's current size.
    static void SetCamera();
    // Destroys the bars' camera, if it is still there.
    static void DropBackground();

private:
    int lastWidth_ = 0, lastHeight_ = 0;  // the screen size SetCamera last saw
};
