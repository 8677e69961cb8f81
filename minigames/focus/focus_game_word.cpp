/*
 * Sets a word up as it wakes and answers a single tap. Awake takes the text, sizes the collider to
 * it, leaves the collider's width for the row to space by, and joins SpawnedWords, which moves the
 * index on for the next word. A tap is scored first; then the word leaves its row, flies to the
 * head and destroys itself.
 */
#include "minigames/focus/focus_game_word.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_tweens.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tweens.h"
#include "minigames/focus/focus_game.h"

namespace {
constexpr float kHeadY = -2;
constexpr float kFadeDelay = 0.25f, kFadeTime = 0.25f, kFlyTime = 0.5f;
}  // namespace

void FocusGame_word::Awake() {
    myTextMesh = GetComponent<eng::TextMesh>();
    FocusGame* game = FocusGame::Instance;
    if (myTextMesh && game) {
        // The third word to wake finds two in the list and takes Words[2]; past the end of Words
        // the text is empty.
        size_t i = game->SpawnedWords.size();
        myTextMesh->text = i < game->Words.size() ? game->Words[i] : std::string();
    }
    // The text is anchored at its left end: the collider sits to its right, a size larger.
    eng::Vec2 size = myTextMesh ? myTextMesh->Size() : eng::Vec2(1, 0.5f);
    wordWidth = size.x;
    myCollider = object()->AddComponent<eng::BoxCollider2D>();
    myCollider->Size = {size.x + kExtraWidth, size.y + kExtraHeight};
    myCollider->Offset = {size.x / 2, 0};
    myCollider->IsTrigger = true;
    CollWidth = myCollider->Size.x;
    // Half the width to the left, so that text anchored at its left end arrives centred on x = 0.
    myEndPos = {-0.5f * wordWidth, kHeadY};
    if (game) game->SpawnedWords.push_back(object());
    pressed = false;
}

void FocusGame_word::OnPointerDown() {
    FocusGame* game = FocusGame::Instance;
    if (pressed || !game || !game->GameRunning) return;
    pressed = true;
    checkIfCorrect();
    // Out of the row, into the head.
    object()->SetParent(game->object(), true);
    // Delay and fade add up to 0.5 seconds, the length of the flight, so the text is gone just as
    // it arrives.
    if (myTextMesh) eng::tw::Alpha(myTextMesh, 0, kFadeTime).SetDelay(kFadeDelay);
    eng::Vec3 p = object()->Position();
    eng::tw::Move(object(), eng::Vec3(myEndPos, p.z), kFlyTime).SetEase(eng::tw::Ease::InBack).OnComplete([this] {
        object()->Destroy();
    });
}

void FocusGame_word::checkIfCorrect() {
    FocusGame* game = FocusGame::Instance;
    if (!game || !myTextMesh) return;
    if (game->IsCorrect(myTextMesh->text)) game->RecieveScore();
    else game->WrongThink();
}

ENG_REGISTER_COMPONENT(FocusGame_word)
