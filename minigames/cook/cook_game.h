// CookGame: frying sausages in a pan. The player tilts the phone; the tilt pushes the sausages
// through the pan and sways the hand that holds it. Rolling turns a sausage's sides over, and the
// side the roll turns towards the pan fries. Every sausage with all three sides done wins; one
// sausage burned on all three sides fails. No timer: all the work runs in the physics step.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

class CookGame_hand;
class CookGame_sausage;

class CookGame : public eng::Instanced<CookGame, GameScript> {
public:
    std::shared_ptr<eng::AudioClip> FryLoop;
    std::shared_ptr<eng::AudioClip> DoneAudio;
    std::shared_ptr<eng::AudioClip> BurnedAudio;
    std::vector<CookGame_sausage*> Sausages;
    eng::Ref<CookGame_hand> Hand;
    int DoneSausages = 0;
    eng::Vec2 movement;  // the last tilt reading, in g (a phone on its side reads 1)

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("FryLoop", &T::FryLoop)("DoneAudio", &T::DoneAudio)("BurnedAudio", &T::BurnedAudio)(
            "Sausages", &T::Sausages)("Hand", &T::Hand);
    }

    // Takes the Instance slot and starts the frying loop, so it sizzles under the intro too.
    void Awake() override;
    // Hand at rest, every sausage in place and raw.
    void Reset() override;
    // A sausage has all three sides done; logs "RECIEVE SCORE".
    void RecieveScore() override;
    // One physics step: push and roll the sausages with the last tilt, fry while playing, check the
    // win, then read the next tilt.
    void FixedUpdate() override;
    // Reads the accelerometer into movement and sways the hand with it.
    void RecieveInput();
    // A sausage burned through: the fail outro.
    void EndGame();
};
