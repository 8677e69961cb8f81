// CameraHandler: sets the main camera's clear colour; each scene has its own.
#pragma once
#include "engine/content/fields.h"
#include "engine/core/instanced.h"

namespace eng {
class Camera;
}

class CameraHandler : public eng::Instanced<CameraHandler> {
public:
    eng::Camera* myCamera = nullptr;  // the camera on the same object

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    void Awake() override;

    void SetBackgroundColor(eng::Color _color);
};
