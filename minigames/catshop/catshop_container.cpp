/*
 * Lays out the row by copying the Cage template under this object, numbering each copy through its
 * Catshop_Cage script. Reset has to run before SpawnCages: it empties the list whose length places
 * each new cage, and fetches the scroll component that SpawnCages and the scroll switches use.
 */
#include "minigames/catshop/catshop_container.h"

#include "engine/core/engine.h"
#include "minigames/catshop/catshop_cage.h"
#include "services/scroll_x_script.h"

void Catshop_Container::Reset() {
    for (eng::Object* cage : SpawnedCages)
        if (cage) cage->Destroy();
    SpawnedCages.clear();
    scrollScript = GetComponent<ScrollXScript>();
    DeActivateScroll();
}

void Catshop_Container::SpawnCages(int amount) {
    if (!Cage) {
        eng::LogError("Catshop_Container: no Cage template set");
        return;
    }
    for (int i = 0; i < amount; ++i) PlaceCage(i + 1);
    // The last cage's offset: 20 cages give 19 * 5.625 = 106.875.
    if (scrollScript) scrollScript->ClampedPos = float(amount - 1) * kCageSpacing;
}

void Catshop_Container::PlaceCage(int number) {
    eng::Object* cage = Cage->Instantiate(eng::Vec3(float(SpawnedCages.size()) * kCageSpacing, 0, 0), object());
    cage->localRotation = 0;
    SpawnedCages.push_back(cage);
    if (auto* script = cage->GetComponent<Catshop_Cage>()) script->SetNumber(number);
}

void Catshop_Container::ActivateScroll() {
    if (scrollScript) scrollScript->SetEnabled(true);
}

void Catshop_Container::DeActivateScroll() {
    if (scrollScript) scrollScript->Halt();
}

ENG_REGISTER_COMPONENT(Catshop_Container)
