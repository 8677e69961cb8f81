// The bot's player of the drifting thoughts: it keeps the words the intro named (in its first
// line), and taps each of them in the rows as it drifts past, the one nearest to leaving the
// screen first, where it will be once the finger is down. Playing to lose, he catches the other
// thoughts instead.
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/render/text_mesh.h"
#include "game_flow/autoplay_hooks.h"
#include "game_flow/intro_outro.h"
#include "minigames/focus/focus_game.h"
#include "minigames/focus/focus_game_word.h"
#include "minigames/focus/focus_game_wordholder.h"

namespace {

// A word is tapped with its middle this far inside the screen's edge.
constexpr float kViewSide = FocusGame_wordholder::kScreenEdge - 0.35f;
constexpr double kFreshLook = 0.05;
constexpr double kLead = 0.24;  // his reaction and the tap's frame
constexpr float kScatter = 0.1f;

// Whether the intro's first line names the word: it stands there whole, wherever the language
// puts it ("... only of sleep.", "... of\ncoffee\nand shoes.", "Er denkt an Schlaf.").
bool NamesWord(const std::string& line, const std::string& word) {
    auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80; };
    if (word.empty()) return false;
    for (size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || !letter(line[at - 1])) && (end == line.size() || !letter(line[end]))) return true;
    }
    return false;
}

class FocusBot : public AutoplayBotOf<FocusGame> {
    struct Look {
        float x;
        double time;
    };

    std::string named;  // the intro's first line, as he read it
    bool readIntro = false;
    std::map<const FocusGame_wordholder*, Look> rows;

    bool Named(const std::string& word) const { return NamesWord(named, word); }

    void Play(FocusGame& game, AutoplayMoves& m) override {
        if (!readIntro) {
            readIntro = true;
            if (game.IntroOutro && !game.IntroOutro->IntroText.empty()) named = game.IntroOutro->IntroText[0];
        }
        double now = m.Now();
        bool found = false;
        eng::Vec2 aim;
        float bestWayLeft = 1e9f;
        for (FocusGame_wordholder* row : game.WordHolders) {
            if (!row) continue;
            float x = row->object()->Position().x;
            auto seen = rows.find(row);
            bool fresh = seen != rows.end() && now - seen->second.time <= kFreshLook && now > seen->second.time;
            float speed = fresh ? float((x - seen->second.x) / (now - seen->second.time)) : 0;
            rows[row] = {x, now};
            if (!fresh || speed == 0) continue;
            for (auto& child : row->object()->Children()) {
                auto* word = child->GetComponent<FocusGame_word>();
                if (!word || word->pressed || !word->myTextMesh) continue;
                if (Named(word->myTextMesh->text) == m.Losing()) continue;
                // The text starts at the word's place; its middle is half its width on.
                eng::Vec2 middle = child->Position().xy() + eng::Vec2{word->myTextMesh->Size().x / 2 + speed * float(kLead), 0};
                if (std::fabs(middle.x) > kViewSide) continue;
                float wayLeft = speed < 0 ? middle.x + kViewSide : kViewSide - middle.x;
                if (wayLeft < bestWayLeft) {
                    bestWayLeft = wayLeft;
                    aim = middle;
                    found = true;
                }
            }
        }
        if (!found) return;
        m.Tap(aim + eng::Vec2{float(m.Random(-kScatter, kScatter)), float(m.Random(-kScatter, kScatter))},
              m.Losing() ? 0.6 : 0.15);
    }
};

const autoplay_hooks::BotRegistrar<FocusGame, FocusBot> kBot;

}  // namespace
