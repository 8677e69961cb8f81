// Cutscene_Credits: a black screen on which credit pages are typed in red, one page per click.
//
// It starts by itself when its scene is created: black camera, music stopped, noise off. After the
// last page it logs "Hej då"; the next click leads on to the next scene (a phone has no skip key,
// so a last page that ignored clicks would strand the player). Past the end of the scene list it
// goes back to the title. A card that opens a day is a checkpoint: it saves before its first page,
// as a mini-game's start-up does, so "Continue" shows the day's card again.
#pragma once
#include <string>
#include <vector>

#include "engine/content/fields.h"

class Cutscene_Credits : public eng::Component {
public:
    std::vector<std::string> Credits;  // one page each
    bool Checkpoint = false;
    int textNumber = 0;

    // Fade to black when leaving, as a plain scene change does.
    static constexpr float kLeaveFade = 0.5f;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Credits", &T::Credits);
        f("Checkpoint", &T::Checkpoint);
    }

    void Start() override;

    // Types the current page and queues the next click.
    eng::Routine ShowCredits();
    // The click after the last page: fade to black, then the next scene.
    eng::Routine MoveOn();

private:
    bool leaving = false;
};
