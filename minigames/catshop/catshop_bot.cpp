// The bot in the cat shop: he remembers the number the clerk said (the end of the first intro
// line), walks the row with flicks while the cage is far, then drags it slowly the rest of the way
// (the row follows the finger exactly), and taps its door once it rests near the middle of the
// screen. To lose he opens the first other cage with a cat he comes to.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game_flow/autoplay_hooks.h"
#include "game_flow/intro_outro.h"
#include "minigames/catshop/catshop_cage.h"
#include "minigames/catshop/catshop_container.h"
#include "minigames/catshop/catshop_game.h"

namespace {

constexpr float kRowY = 0.4f;       // the height of the cage doors, where he drags and taps
constexpr float kCentred = 0.8f;    // close enough to the middle to tap
constexpr float kOnScreen = 2.0f;  // a door this near the middle is well on the screen
constexpr float kFar = 8.0f;        // farther than this he sweeps quickly
constexpr float kSweep = 5.0f;      // a flick across most of the screen
constexpr double kSweepTime = 0.35; // ~14 units/s, a brisk human flick: the row glides on ~3.5
constexpr float kSlow = 1.2f;       // units/s: slow enough that the row does not glide on

// The number that ends the line, before its full stop.
int NumberAtEnd(const std::string& line) {
    size_t i = line.size();
    while (i > 0 && (line[i - 1] == '.' || line[i - 1] == ' ')) --i;
    const size_t end = i;
    while (i > 0 && std::isdigit(static_cast<unsigned char>(line[i - 1]))) --i;
    return i < end ? std::stoi(line.substr(i, end - i)) : -1;
}

// The number on a cage's plate.
int Label(const Catshop_Cage& cage) {
    if (!cage.numberMesh) return -1;
    const std::string& t = cage.numberMesh->text;
    return !t.empty() && std::isdigit(static_cast<unsigned char>(t[0])) ? std::stoi(t) : -1;
}

bool ShowsCat(const Catshop_Cage& cage) {
    auto* cat = cage.Cat ? cage.Cat->GetComponent<eng::SpriteRenderer>() : nullptr;
    return cat && cat->object()->ActiveInHierarchy() && cat->color.a > 0.5f;
}

class CatshopBot : public AutoplayBotOf<CatshopGame> {
protected:
    void Play(CatshopGame& game, AutoplayMoves& m) override {
        if (!game.Container) return;
        if (told < 0 && game.IntroOutro && !game.IntroOutro->IntroText.empty())
            told = NumberAtEnd(game.IntroOutro->IntroText.front());
        float rowX = game.Container->object()->Position().x;
        bool resting = std::fabs(rowX - lastRowX) < 1e-4f;
        lastRowX = rowX;
        if (!resting) return;  // still gliding: look again next frame
        Catshop_Cage* goal = Goal(game, m.Losing());
        if (!goal) return;
        float x = goal->object()->Position().x;
        // A drag that took it past the middle says the row will not rest nearer (longer frames
        // carry it further): any door well on the screen is tapped as well.
        bool overshot = nudgedFrom * x < 0 && std::fabs(x) < kOnScreen;
        nudgedFrom = x;
        if (std::fabs(x) < kCentred || overshot) {
            nudgedFrom = 0;
            m.Tap(eng::Vec2{x + float(m.Random(-0.4, 0.4)), kRowY + float(m.Random(-0.4, 0.4))}, 0.3);
            return;
        }
        // The finger goes against the way the cage must come.
        float dir = x > 0 ? -1.0f : 1.0f;
        bool far = std::fabs(x) > kFar;
        float sweep = far ? kSweep : std::min(std::fabs(x), kSweep);
        float y = kRowY + float(m.Random(-0.5, 0.5));
        m.Drag({{-dir * sweep / 2, y}, {dir * sweep / 2, y}}, far ? kSweepTime : sweep / kSlow);
        m.Wait(0.1);
    }

private:
    // The cage he is after: the told one, or when losing the first other one with a cat in it.
    Catshop_Cage* Goal(CatshopGame& game, bool losing) const {
        for (eng::Object* o : game.Container->SpawnedCages) {
            auto* cage = o ? o->GetComponent<Catshop_Cage>() : nullptr;
            if (!cage) continue;
            int n = Label(*cage);
            if (losing ? n != told && ShowsCat(*cage) : n == told) return cage;
        }
        return nullptr;
    }

    int told = -1;
    float lastRowX = 1e9f;
    float nudgedFrom = 0;  // where the cage was when he last dragged the row
};

const autoplay_hooks::BotRegistrar<CatshopGame, CatshopBot> kBot;

}  // namespace
