// PrintGame_glassesHolder: the row of glasses pictures in the shop's window, one slot shown at a
// time. The right pair is never among the first eleven; stepping slides the row by one slot.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "engine/render/sprite.h"


class PrintGame_glassesHolder : public eng::Component {
public:
    static constexpr float kSlotWidth = 1.6875f;
    static constexpr int kFirstRightSlot = 11;

    std::shared_ptr<eng::Template> Glasses;                     // one picture
    std::vector<std::shared_ptr<eng::Sprite>> GlassesSprites;  // the wrong pairs
    std::shared_ptr<eng::Sprite> CorrectGlasses;
    int CorrectIndex = 0;
    int CurrentIndex = 0;
    eng::Vec2 startPos;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Glasses", &T::Glasses)("GlassesSprites", &T::GlassesSprites)("CorrectGlasses", &T::CorrectGlasses);
    }

    // Hides the right pair somewhere from slot 11 on and lays out the row at the first slot.
    void Reset();
    // The wrong pairs shuffled, the right pair at CorrectIndex, one picture per slot.
    void InstantiateGlasses();
    // One slot on (_right) or back, as far as the row goes. Clicks wait while the row slides.
    void Step(bool _right);
    // Shuffles in place so that no item stays where it was.
    void Shuffle(std::vector<std::shared_ptr<eng::Sprite>>& a);
    // Slots in the row.
    int Count() const { return int(slots.size()); }

private:
    std::vector<std::shared_ptr<eng::Sprite>> slots;  // what each slot shows
    std::vector<eng::Ref<eng::Object>> pictures;
};
