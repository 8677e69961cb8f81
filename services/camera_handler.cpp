#include "services/camera_handler.h"

#include "engine/render/camera.h"
#include "game_flow/instance.h"

CameraHandler* CameraHandler::Instance = nullptr;

ENG_REGISTER_COMPONENT(CameraHandler)

void CameraHandler::Awake() {
    ClaimInstance(Instance, this);
    myCamera = GetComponent<eng::Camera>();
}

void CameraHandler::OnDestroy() { ReleaseInstance(Instance, this); }

void CameraHandler::SetBackgroundColor(eng::Color _color) {
    if (myCamera) myCamera->backgroundColor = _color;
}
