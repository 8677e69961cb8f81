// The title's autoplay bot: it presses the title's buttons as a person would.
#include <vector>

#include "engine/physics/collider2d.h"
#include "game_flow/autoplay_hooks.h"
#include "game_flow/game_manager.h"
#include "story/title_screen.h"

namespace {

// A title button that a press would reach: active, with an enabled collider.
eng::Object* PressableButton(eng::Object* scene, const char* name) {
    std::vector<eng::Object*> stack{scene};
    while (!stack.empty()) {
        eng::Object* o = stack.back();
        stack.pop_back();
        if (!o->ActiveInHierarchy()) continue;
        if (o->name == name) {
            auto* col = o->GetComponent<eng::Collider2D>();
            return col && col->enabled() ? o : nullptr;
        }
        for (auto& c : o->Children()) stack.push_back(c.get());
    }
    return nullptr;
}

// The bot goes on with the saved game where there is one, else starts anew and confirms. With a
// save it waits for Continue (shown after New game): a bot never erases a save it did not make.
void PlayTitle(eng::Component& title, AutoplayMoves& bot) {
    constexpr double kButtonPause = 0.5;
    const bool saved = GameManager::CheckSave();
    for (const char* name : {"Continue", "Yes", "Newgame"}) {
        if (saved && name[0] != 'C') return;
        if (eng::Object* b = PressableButton(title.object(), name)) {
            bot.Tap(b->Position(), kButtonPause);
            return;
        }
    }
}

const autoplay_hooks::Registrar<TitleScreen> kAutoplay({.turn = PlayTitle});

}  // namespace
