// PhotoGame: a photo with the phone, sent to every friend. Turning the device moves the view (the
// gyroscope; on the desktop the right mouse button drags it); the shutter takes the shot. A good
// shot shows the scene's message, then the share panel peeks up: tap it (or drag it) and it slides
// up; scroll the friends, tap send beside each one; all sent wins, and the list then holds still. A bad shot gets a comment and another try; the fourth
// fails. partII is the selfie: the front camera turns the other way and the face box finds his face.
#pragma once
#include "engine/content/fields.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

class PhotoGame_viewport;

class PhotoGame : public eng::Instanced<PhotoGame, GameScript> {
public:
    eng::Ref<PhotoGame_viewport> Viewport;
    float MovementRadius = 0.4f;
    int FriendAmount = 3;
    int SendAmount = 0;
    bool Freeze = false;
    bool partII = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Viewport", &T::Viewport)("MovementRadius", &T::MovementRadius)("FriendAmount", &T::FriendAmount, eng::Range{1, 100})(
            "partII", &T::partII);
    }

    void Reset() override;
    // The cat photo starts with a flash of the past; the view moves once play runs.
    void StartGame() override;
    // One friend sent to; all of them win.
    void RecieveScore() override;
    // Starts the outro; the friend list stops scrolling under its lines.
    void EndGame(bool _win);
};
