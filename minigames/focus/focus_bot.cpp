// The bot's player of the drifting thoughts: it keeps the words the intro named (the end of its
// first line), and taps each of them in the rows as it drifts past, the one nearest to leaving the
// screen first, where it will be once the finger is down. Playing to lose, he catches the other
// thoughts instead.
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

// The words the intro's first line named: "... only of sleep", or "... of\ncoffee\nand shoes".
std::vector<std::string> NamedWords(const std::string& line) {
    auto trim = [](std::string w) {
        while (!w.empty() && (w.back() == ',' || w.back() == '.' || w.back() == ' ')) w.pop_back();
        if (w.rfind("and ", 0) == 0) w.erase(0, 4);
        return w;
    };
    std::vector<std::string> words;
    size_t nl = line.find('\n');
    if (nl == std::string::npos) {
        size_t space = line.find_last_of(' ');
        words.push_back(trim(space == std::string::npos ? line : line.substr(space + 1)));
    } else {
        for (size_t from = nl + 1; from <= line.size();) {
            size_t end = line.find('\n', from);
            if (end == std::string::npos) end = line.size();
            words.push_back(trim(line.substr(from, end - from)));
            from = end + 1;
        }
    }
    return words;
}

class FocusBot : public AutoplayBotOf<FocusGame> {
    struct Look {
        float x;
        double time;
    };

    std::vector<std::string> named;
    bool readIntro = false;
    std::map<const FocusGame_wordholder*, Look> rows;

    bool Named(const std::string& word) const {
        for (const std::string& n : named)
            if (n == word) return true;
        return false;
    }

    void Play(FocusGame& game, AutoplayMoves& m) override {
        if (!readIntro) {
            readIntro = true;
            if (game.IntroOutro && !game.IntroOutro->IntroText.empty()) named = NamedWords(game.IntroOutro->IntroText[0]);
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
