// The cash machine's player: he watches which keys the machine lights, taps them back once it has
// finished (the last key dark, the markers gone), and writes the PIN down as he learns it. A machine
// that shows nothing wants the PIN from memory: he types what he wrote down.
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game_flow/autoplay_hooks.h"
#include "minigames/cashmachine/cashmachine_button.h"
#include "minigames/cashmachine/cashmachine_game.h"
#include "minigames/cashmachine/cashmachine_screen.h"

namespace {

// Within the 1.12 x 0.86 key, well clear of its edge.
constexpr float kScatterX = 0.2f;
constexpr float kScatterY = 0.15f;
// A teaching machine lights its first key 1.25 s into play; one that shows nothing by now wants the
// PIN from memory.
constexpr double kShowsBy = 1.8;

std::string Write(const std::vector<int>& keys) {
    std::string s;
    for (int k : keys) s += (s.empty() ? "" : " ") + std::to_string(k);
    return s;
}

std::vector<int> Read(const std::string& s) {
    std::vector<int> keys;
    std::istringstream in(s);
    for (int k; in >> k;) keys.push_back(k);
    return keys;
}

class CashmachineBot : public AutoplayBotOf<CashmachineGame> {
protected:
    void Play(CashmachineGame& game, AutoplayMoves& m) override {
        const size_t n = game.Buttons.size();
        if (n == 0) return;
        if (started < 0) started = m.Now();
        if (was.size() != n) was.assign(n, true);  // a key lit before he looks is no news
        std::vector<bool> lit(n);
        bool anyLit = false;
        for (size_t i = 0; i < n; ++i) anyLit = (lit[i] = Lit(game, i)) || anyLit;

        if (fresh) {
            // Back from his own taps: the key he pressed last may still glow.
            was = lit;
            fresh = false;
            return;
        }
        for (size_t i = 0; i < n; ++i)
            if (lit[i] && !was[i]) shown.push_back(int(i));
        was = lit;

        std::vector<int> keys;
        if (!shown.empty()) {
            // The machine is done showing once its last key is dark and its markers have gone.
            if (anyLit || !MarkersGone(game)) return;
            keys = shown;
            learnt = true;
            m.Note("pin", Write(shown));
        } else if (learnt || m.Now() - started < kShowsBy) {
            return;  // the next stage, or the first, is still to come
        } else {
            keys = Read(m.Recall("pin"));  // nothing shown: it wants the PIN from memory
            if (keys.empty()) keys = {int(m.Random(0, double(n)))};  // he never learnt it: a guess
        }
        if (m.Losing()) Spoil(keys, int(n), m);
        for (int k : keys) {
            if (k < 0 || size_t(k) >= n) continue;
            eng::Object* key = game.Buttons[size_t(k)];
            if (!key) continue;
            eng::Vec3 at = key->Position();
            m.Tap(eng::Vec2{at.x + float(m.Random(-kScatterX, kScatterX)), at.y + float(m.Random(-kScatterY, kScatterY))},
                  m.Random(0.3, 0.5));  // longer than a key stays down, so a repeated key counts twice
        }
        shown.clear();
        fresh = true;
    }

private:
    // Every marker on the screen faded out (the field they sit in stays).
    static bool MarkersGone(CashmachineGame& game) {
        eng::Object* holder = game.Screen ? game.Screen->CodeHolder.Get() : nullptr;
        if (!holder) return true;
        for (size_t i = 0; i + 1 < holder->ChildCount(); ++i)
            if (auto* r = holder->Child(i)->GetComponent<eng::SpriteRenderer>(); r && r->Alpha() > 0.01f) return false;
        return true;
    }
    static bool Lit(CashmachineGame& game, size_t i) {
        eng::Object* o = game.Buttons[i];
        auto* key = o ? o->GetComponent<Cashmachine_button>() : nullptr;
        auto* r = o ? o->GetComponent<eng::SpriteRenderer>() : nullptr;
        return key && r && key->CorrectSprite && r->sprite == key->CorrectSprite;
    }
    // To lose: he gets the first stage right, then slips on the last key of the next (or of the PIN).
    void Spoil(std::vector<int>& keys, int n, AutoplayMoves& m) const {
        if (keys.empty() || (learnt && keys.size() < 2)) return;
        int& last = keys.back();
        last = (last + 1 + int(m.Random(0, double(n - 1)))) % n;
    }

    std::vector<int> shown;  // keys lit in the demonstration under way
    std::vector<bool> was;
    double started = -1;
    bool fresh = false;
    bool learnt = false;
};

const autoplay_hooks::BotRegistrar<CashmachineGame, CashmachineBot> kBot;

}  // namespace
