/*
 * Carries the desk mouse's motion to the screen pointer and hands its clicks on. Click probes the
 * physics world at the tip and chooses by the tag of the object it hits; the window's
 * ActiveBanners decides whether a button may act or ErrorClick answers instead.
 */
#include "minigames/printer/pointer_script.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "minigames/printer/banner_script.h"
#include "minigames/printer/print_game.h"
#include "minigames/printer/print_game_button.h"
#include "minigames/printer/print_game_window.h"
#include "services/audio_handler.h"

namespace {
PrintGame_window* Window() { return PrintGame::Instance ? PrintGame::Instance->Window : nullptr; }
// Dead entries are dropped first, or a destroyed banner would keep the buttons refused. A banner
// counts from the moment it is enabled, so it blocks them even before its collider is on.
bool BannersOpen() {
    PrintGame_window* w = Window();
    if (!w) return false;
    eng::DropDead(w->ActiveBanners);
    return !w->ActiveBanners.empty();
}
}  // namespace

// Travel past the edge is lost, not saved up: a mouse move of 0.2 asks for 0.3, but from x 1.9 the
// default AreaMax stops the pointer at 2.01.
void PointerScript::Move(eng::Vec2 _mousePos) {
    eng::Vec2 p = object()->Position().xy() + _mousePos * kGain;
    object()->SetPosition(eng::Vec3(eng::Clamp(p.x, AreaMin.x, AreaMax.x), eng::Clamp(p.y, AreaMin.y, AreaMax.y), 0));
}

void PointerScript::Click() {
    if (!PrintGame::Instance || !PrintGame::Instance->GameRunning) return;
    auto* physics = engine().Module<eng::Physics2D>();
    if (!physics) return;
    eng::Vec2 tip = object()->Position().xy();
    // With a zero direction the ray tests just the point at the tip.
    eng::RaycastHit2D hit = physics->Raycast(tip, {0, 0});
    if (!hit) {
        if (BannersOpen()) ErrorClick();
        return;
    }
    eng::Object* o = hit.collider->object();
    if (o->tag == "Banner") {
        if (auto* banner = o->GetComponent<BannerScript>()) banner->Clicked(tip);
    } else if (o->tag == "Button") {
        if (BannersOpen()) ErrorClick();
        else if (auto* button = o->GetComponent<PrintGame_button>()) button->Press();
    }
}

void PointerScript::ErrorClick() {
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(ClickError, kRefusalPitch, 0);
    PrintGame_window* w = Window();
    if (!w) return;
    // Shaking touches no list, but copy anyway: the list is the game's, not ours.
    auto open = w->ActiveBanners;
    for (BannerScript* b : open)
        if (b) b->Shake();
}

ENG_REGISTER_COMPONENT(PointerScript)
