// Catshop_Container: the row of cages, one screen width apart, dragged sideways by the scroll
// component on the same object.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"
#include "engine/content/template.h"

class ScrollXScript;

class Catshop_Container : public eng::Component {
public:
    static constexpr float kCageSpacing = 5.625f;

    std::vector<eng::Ref<eng::Object>> SpawnedCages;  // in number order
    std::shared_ptr<eng::Template> Cage;
    eng::Ref<ScrollXScript> scrollScript;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Cage", &T::Cage);
    }
    // Removes the cages and holds the scrolling.
    void Reset();
    // Builds cages 1..amount from left to right and lets the row be dragged to the last one.
    void SpawnCages(int amount);
    void ActivateScroll();
    void DeActivateScroll();

private:
    void PlaceCage(int number);
};
