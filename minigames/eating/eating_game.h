// EatingGame: getting a hot dog down. One finger pushes it straight down into the open mouth at the
// bottom; too fast and he chokes (the bar shows how close the pace is to that), let go and it goes
// back up. Down at a safe pace wins. No timer.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

class Hotdog_2;

class EatingGame : public eng::Instanced<EatingGame, GameScript> {
public:
    eng::Ref<Hotdog_2> Hotdog;
    std::shared_ptr<eng::AudioClip> Win;
    std::shared_ptr<eng::AudioClip> Lose;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Hotdog", &T::Hotdog)("Win", &T::Win)("Lose", &T::Lose);
    }

    // The hot dog back at rest, grabbable.
    void Reset() override;
    void EndGame(bool _win);
};
