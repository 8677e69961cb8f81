/*
 * Turns a finger's press, drag and release on the desk mouse into movement and clicks of Pointer.
 * The press stores the grip offset and the start position; each drag clamps the mouse to its area
 * and passes on the step; a release near the start clicks.
 */
#include "minigames/printer/mouse_script.h"

#include "engine/core/engine.h"
#include "minigames/printer/pointer_script.h"
#include "minigames/printer/print_game.h"
#include "services/audio_handler.h"

void MouseScript::Awake() { lastPos = object()->Position().xy(); }

namespace {
bool Playing() { return PrintGame::Instance && PrintGame::Instance->GameRunning; }
}  // namespace

void MouseScript::OnPointerDown() {
    pressedInPlay = Playing();
    if (!pressedInPlay) return;
    eng::Vec2 at = object()->Position().xy();
    offset = PointerWorld() - at;
    clickPos = at;
}

void MouseScript::OnPointerDrag() {
    if (!pressedInPlay || !Playing()) return;
    mousePos = PointerWorld();
    newPos = {eng::Clamp(mousePos.x - offset.x, AreaMin.x, AreaMax.x),
              eng::Clamp(mousePos.y - offset.y, AreaMin.y, AreaMax.y)};
    object()->SetPosition(eng::Vec3(newPos, 0));
    // The step is measured after clamping, so pushing the finger past the area's edge adds nothing
    // to the pointer's travel.
    if (Pointer) Pointer->Move(newPos - lastPos);
    lastPos = object()->Position().xy();
}

void MouseScript::OnPointerUp() {
    if (!pressedInPlay || !Playing()) return;
    if (eng::Vec2::Distance(object()->Position().xy(), clickPos) > kClickSlack) return;
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(MouseClick, 1, 0);
    if (Pointer) Pointer->Click();
}

ENG_REGISTER_COMPONENT(MouseScript)
