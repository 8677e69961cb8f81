/*
 * Caches the object's camera in Awake; a colour set before that, or without a camera, does
 * nothing.
 */
#include "services/camera_handler.h"

#include "engine/render/camera.h"

ENG_REGISTER_COMPONENT(CameraHandler)

void CameraHandler::Awake() {
    myCamera = GetComponent<eng::Camera>();
}

void CameraHandler::SetBackgroundColor(eng::Color _color) {
    if (myCamera) myCamera->backgroundColor = _color;
}
