// DoorGame: the locked front door. The keys are hidden in the doorway: under the mat, in the wall
// lamp, behind the mail slot; Part says how many the door needs (1, 2, or 3 for all). A key must be
// tapped to be picked up, and the handle tapped with every key needed opens the door. The mat is the
// catch: a key that falls after the mat has been pulled aside, or that still lies on the floor when
// the mat is pulled over it, is lost, and so is the game. No timer.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

class DoorGame : public eng::Instanced<DoorGame, GameScript> {
public:
    // Where a fallen key lands: the lamp's key drops to this world y, the mail key flies here.
    static constexpr float kLampKeyFloorY = -3.8f;
    static constexpr eng::Vec2 kMailKeyFloor{-2.1f, -4.1f};

    eng::Ref<eng::Object> FirstKey;   // under the mat
    eng::Ref<eng::Object> SecondKey;  // in the lamp; may be absent
    eng::Ref<eng::Object> ThirdKey;   // behind the mail slot; may be absent
    std::shared_ptr<eng::AudioClip> MissAudio;
    int Part = 3;  // keys needed: 1, 2, anything else all three
    bool Key1 = false, Key2 = false, Key3 = false;  // picked up
    bool MatMoved = false;
    bool LampKeyOnFloor = false;
    bool MailKeyOnFloor = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("FirstKey", &T::FirstKey)("SecondKey", &T::SecondKey)("ThirdKey", &T::ThirdKey)("MissAudio", &T::MissAudio)(
            "Part", &T::Part, eng::Range{1, 3});
    }

    // The view at its normal size and every key and floor flag cleared.
    void Reset() override;
    // Whether the keys that Part needs are all picked up.
    bool CheckKeys() const;
    // A revealed key can be tapped.
    void ActivateKey(eng::Object* _key);
    // The lamp's key drops to the floor; the mail key is thrown out onto it.
    void MoveSecondKey();
    void MoveThirdKey();
    // The mat has come to rest: a key it was pulled over is lost.
    void MatCheck();
    // A win zooms through the door; a loss plays the miss. Only the first call of a play counts.
    void EndGame(bool _win);

private:
    // A key reached the floor: lost if the mat has already been moved.
    void KeyLanded(bool& onFloorFlag);
};
