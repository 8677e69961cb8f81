// CameraHandler: sets the main camera's clear colour; each scene has its own.
#pragma once
#include "engine/content/fields.h"

namespace eng {
class Camera;
}

class CameraHandler : public eng::Component {
public:
    static CameraHandler* Instance;

    eng::Camera* myCamera = nullptr;  // the camera on the same object

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    void Awake() override;
    void OnDestroy() override;

    void SetBackgroundColor(eng::Color _color);
};
