// CatFeedGame: feeding the cat. Sausages drop one by one from the top at random places; each peeks
// down first with a blip whose pitch tells where it hangs (low on the left, high on the right). The
// player drags the cat sideways to catch them in its mouth. Enough catches win; running out of the
// 30 sausages first fails. The bar shows the share of the catches needed.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/content/template.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

class CatFeedGame_cat;

class CatFeedGame : public eng::Instanced<CatFeedGame, GameScript> {
public:
    static constexpr int kSausages = 30;

    eng::Ref<CatFeedGame_cat> Cat;
    std::shared_ptr<eng::Template> SausagePrefab;
    std::shared_ptr<eng::AudioClip> ScoreSound;
    std::vector<eng::Ref<eng::Object>> SpawnedSausages;  // waiting, in the order they will drop
    int Score = 0;
    int ScoreNeeded = 1;
    int inFlight = 0;  // released and not yet caught or missed

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Cat", &T::Cat)("SausagePrefab", &T::SausagePrefab)("ScoreSound", &T::ScoreSound)("ScoreNeeded",
                                                                                             &T::ScoreNeeded, eng::Range{1, 500});
    }
    // Hangs the 30 sausages above the screen, sets the paws waving and empties the bar.
    void Reset() override;
    // Starts dropping sausages.
    void StartGame() override;
    // A sausage was caught.
    void RecieveScore() override;
    // A sausage has been caught or has fallen past.
    void SausageDone();
    void EndGame(bool _win);

private:
    void SpawnSausage();
    eng::Routine ActivateSausage();
};
