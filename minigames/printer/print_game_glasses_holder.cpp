/*
 * Builds a shuffled row of pictures with the right pair hidden in it, and slides the row by one
 * slot per step. Reset picks CorrectIndex first, because InstantiateGlasses uses it to place the
 * pair. Step then keeps CurrentIndex on the slot shown, and an order is judged by comparing the
 * two indexes.
 */
#include "minigames/printer/print_game_glasses_holder.h"

#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/printer/print_game.h"
#include "services/input_handler.h"

namespace {
constexpr float kStepTime = 0.3f;
}

void PrintGame_glassesHolder::Reset() {
    startPos = object()->Position().xy();
    int wrong = int(GlassesSprites.size());
    if (wrong < kFirstRightSlot) {
        eng::LogError("PrintGame_glassesHolder: " + object()->name + " needs at least 11 GlassesSprites, has " +
                      std::to_string(wrong));
        CorrectIndex = wrong;  // still somewhere in the row
    } else {
        // The upper bound is excluded: with 12 wrong pairs this gives 11 or 12, and 12 is the last
        // of the 13 slots.
        CorrectIndex = engine().random.Range(kFirstRightSlot, wrong + 1);
    }
    CurrentIndex = 0;
    InstantiateGlasses();
}

void PrintGame_glassesHolder::InstantiateGlasses() {
    for (eng::Object* p : pictures)
        if (p) p->Destroy();
    pictures.clear();
    // The content's list stays as it is; the row is a shuffled copy with the right pair put in.
    slots = GlassesSprites;
    Shuffle(slots);
    slots.insert(slots.begin() + CorrectIndex, CorrectGlasses);
    if (!Glasses) return;
    float z = object()->Position().z;
    for (int i = 0; i < Count(); ++i) {
        eng::Object* picture = Glasses->Instantiate(eng::Vec3(startPos.x + kSlotWidth * float(i), startPos.y, z), object());
        if (auto* r = picture->GetComponent<eng::SpriteRenderer>()) r->sprite = slots[size_t(i)];
        pictures.push_back(picture);
    }
}

void PrintGame_glassesHolder::Shuffle(std::vector<std::shared_ptr<eng::Sprite>>& a) {
    for (int i = int(a.size()) - 1; i >= 1; --i) {
        // j stays below i, so an item is never swapped with itself; allowing j == i would let one
        // keep its place.
        int j = engine().random.Range(0, i);
        std::swap(a[size_t(i)], a[size_t(j)]);
    }
}

void PrintGame_glassesHolder::Step(bool _right) {
    float x = object()->Position().x;
    if (_right && CurrentIndex < Count() - 1) {
        CurrentIndex += 1;
        x -= kSlotWidth;
    } else if (!_right && CurrentIndex > 0) {
        CurrentIndex -= 1;
        x += kSlotWidth;
    }
    if (InputHandler::Instance) InputHandler::Instance->Enable();
    // x is counted from the row's present position, so a step begun in mid-slide would stop
    // between slots; the catcher enabled above holds clicks until the slide ends.
    eng::tw::MoveX(object(), x, kStepTime).SetEase(eng::tw::Ease::OutBack).OnComplete([] {
        // Play may have ended during the slide: the outro's lines then own the catcher.
        PrintGame* game = PrintGame::Instance;
        if (game && game->GameRunning && InputHandler::Instance) InputHandler::Instance->Disable();
    });
}

ENG_REGISTER_COMPONENT(PrintGame_glassesHolder)
