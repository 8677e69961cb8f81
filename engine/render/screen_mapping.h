// The screen <-> world mapping of engine.screen, served by the main camera. Internal.
#pragma once

namespace eng {

class Engine;
class Camera;

// Makes engine.screen map through the main camera (or the default 10-units-high view while
// there is none). Safe to call again.
void InstallScreenMapping(Engine& engine);
// The main camera: the renderer's choice when there is a renderer, else the same rule over all
// live cameras.
Camera* MainCameraOf(const Engine& engine);

}  // namespace eng
