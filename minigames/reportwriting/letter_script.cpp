/*
 * Gives a letter a random sprite on Awake; Range leaves out its upper bound, so four sprites give
 * index 0, 1 or 2.
 */
#include "minigames/reportwriting/letter_script.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"

void LetterScript::Awake() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    PickLetter();
}

void LetterScript::PickLetter() {
    if (!myRenderer || LetterSprites.size() < 2) return;
    myRenderer->sprite = LetterSprites[size_t(engine().random.Range(0, int(LetterSprites.size()) - 1))];
}

ENG_REGISTER_COMPONENT(LetterScript)
