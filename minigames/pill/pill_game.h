// PillGame: swallowing the day's pills. A head sways across the top with its mouth opening and
// closing; the player taps the bottle's lid off, drags the bottle and flicks pills up at the mouth.
// Remorse rises with time and drops with each pill eaten: 0 wins, 1 fails. The bar shows it.
// Part picks the level: 0 easy (mouth stays open), 1 medium, 2 hard (faster, with a flashback).
#pragma once
#include <memory>

#include "engine/content/fields.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

class PillGame_head;
class PillGame_pillHolder;

class PillGame : public eng::Instanced<PillGame, GameScript> {
public:
    eng::Ref<PillGame_pillHolder> PillHolder;
    eng::Ref<PillGame_head> Head;
    std::shared_ptr<eng::AudioClip> PillEaten;
    std::shared_ptr<eng::AudioClip> PillPop;
    int PillStartAmount = 0;
    int Part = 0;  // 0 easy, 1 medium, 2 hard
    float Remorse = 0;
    int PillsInFlight = 0;  // thrown and not yet judged at the mouth
    float RemorseSpeed = 0;  // rise per second while playing
    bool MouthOpen = false;  // kept by the mouth

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("PillHolder", &T::PillHolder)("Head", &T::Head)("PillEaten", &T::PillEaten)("PillPop", &T::PillPop)(
            "PillStartAmount", &T::PillStartAmount, eng::Range{1, 200})("Part", &T::Part, eng::Range{0, 2})("RemorseSpeed", &T::RemorseSpeed, eng::Range{0, 10});
    }
    // Closes the mouth, fills the bottle and sets remorse to the middle.
    void Reset() override;
    // Starts head and mouth at the level's pace (no countdown: the bar only shows remorse).
    void StartGame() override;
    // A pill was eaten: gulp, and remorse drops by a tenth.
    void RecieveScore() override;
    // Remorse rises; at 1 the fail outro, at 0 the win.
    void Update() override;
};
